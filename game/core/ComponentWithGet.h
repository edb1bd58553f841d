#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace scripts::general {

/// Base of a component the scene holds exactly once and that others reach through `T::get()`.
/// It registers itself when it wakes; a second live instance removes itself (the component only) with the
/// log line "PREVENT CREATING COMPONENT <class>".
template <class T>
class ComponentWithGet : public engine::core::Component {
public:
    /// The registered instance, or nullptr while none is alive (also before it has woken).
    static T* get() { return someObject.Get(); }
    /// The instance this class registers; concrete classes answer themselves.
    virtual T* getObject() { return static_cast<T*>(this); }

protected:
    void Awake() override { Register(); }

    /// The registration step of the wake; answers false when this instance removed itself.
    bool Register() {
        std::vector<T*> live;
        engine::core::SceneManager::FindObjectsOfType<T>(live, false);
        if (live.size() > 1) {
            engine::core::Log::Info("PREVENT CREATING COMPONENT " + ClassName());
            engine::core::SceneManager::Destroy(*this);
            return false;
        }
        someObject = getObject();
        return true;
    }

private:
    static inline engine::core::Ref<T> someObject;
};

} // namespace scripts::general
