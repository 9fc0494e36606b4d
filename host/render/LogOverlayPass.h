#pragma once
// The debug log overlay: the latest log lines over the bottom of the screen, coloured by level
// (info white, warnings yellow, errors red); the lines of the debug log window (analytics
// reports, say) keep the colour of their entry.  Hidden until switched on.
#include <deque>

#include "host/core/Log.h"
#include "host/render/RenderPass.h"
#include "host/render/TextBatch.h"

namespace host {

class LogOverlayPass : public RenderPass {
public:
    static constexpr std::size_t MaxLines = 10;

    explicit LogOverlayPass(const FontAtlas& font);
    ~LogOverlayPass() override;

    void Draw(const FrameContext& frame) override;
    bool DrawsWithoutCamera() const override { return true; }

    bool visible = false;

private:
    struct Line {
        std::string text;
        Color color;
    };
    void Add(const LogEntry& entry);

    TextBatch _text;
    std::deque<Line> _lines;
    int _sinkId;
};

}  // namespace host
