#pragma once


namespace scripts::bindings {

/// Told ten times a second whether an interactable object is in front of the player.
class IOnInteractableObjectVisible {
public:
    virtual ~IOnInteractableObjectVisible() = default;
    virtual void OnInteractableObjectVisible(bool visible) = 0;
};

} // namespace scripts::bindings
