#pragma once

#include <algorithm>
#include <vector>

namespace engine::render {

/// The enabled components of one kind the renderer draws (cameras, lights, renderers), kept as they enable
/// and disable so a frame never searches the scene. Order is the order they were enabled.
template <class T> class RenderList {
public:
    static void Add(T* item) {
        auto& list = Items();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        auto& list = Items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace engine::render
