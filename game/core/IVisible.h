#pragma once

namespace scripts::bindings {

/// Show or hide a widget; each widget decides whether that is a switch or a fade.
class IVisible {
public:
    virtual ~IVisible() = default;
    virtual void SetVisible(bool visible, bool animate) = 0;
};

} // namespace scripts::bindings
