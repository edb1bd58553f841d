#pragma once

#include "game/core/UiComponentWithGet.h"

#include <deque>
#include <string>

namespace engine::ui {
class Text;
}

namespace scripts::history {

/// The subtitle strip: shows queued lines of the hero's thoughts one after another, each faded in over
/// 0.3 s, held 2 s and faded out over 0.6 s. It never blocks touches.
class SubtitlesManager : public general::UiComponentWithGet<SubtitlesManager> {
public:
    struct Subtitle {
        Subtitle(std::string text, float delay) : text(std::move(text)), delay(delay) {}
        std::string text;
        float delay;
    };

    /// The label that shows the current line (a child of the strip, so the strip's alpha fades it).
    engine::ui::Text* subtitleText = nullptr;

    /// Queues one line, unless it equals the last line still queued.
    void AppendText(const std::string& text, float delay);
    /// Shows the next queued line, or looks again 0.2 s later.
    void TryShowText();

    /// The lines still to show, oldest first.
    const std::deque<Subtitle>& queued() const { return texts; }

protected:
    void Start() override;

private:
    std::deque<Subtitle> texts;
};

} // namespace scripts::history
