#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// A push button: a click (press and release on it) while it is interactable fires onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Fired on every click; bind methods by name ("MainScreen.OnStartClick") or add callbacks.
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine::ui
