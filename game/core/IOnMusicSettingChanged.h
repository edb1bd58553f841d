#pragma once


namespace scripts::bindings {

/// Told when the player switches music on or off.
class IOnMusicSettingChanged {
public:
    virtual ~IOnMusicSettingChanged() = default;
    virtual void OnMusicSettingChanged(bool enabled) = 0;
};

} // namespace scripts::bindings
