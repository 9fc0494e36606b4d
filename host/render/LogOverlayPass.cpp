#include "host/render/LogOverlayPass.h"

namespace host {
namespace {

Color LevelColor(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case LogLevel::Warning:
            return {1.0f, 0.85f, 0.3f, 1.0f};
        case LogLevel::Error:
            return {1.0f, 0.4f, 0.35f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

LogOverlayPass::LogOverlayPass(const FontAtlas& font) : _text(font) {
    _sinkId = Log::AddSink([this](const LogEntry& entry) {
        _lines.push_back(entry);
        if (_lines.size() > MaxLines) _lines.pop_front();
    });
}

LogOverlayPass::~LogOverlayPass() {
    Log::RemoveSink(_sinkId);
}

void LogOverlayPass::Draw(const FrameContext& frame) {
    if (!visible || _lines.empty()) return;
    const float size = frame.viewport.y / 60.0f;
    float y = size * 0.5f;
    for (auto line = _lines.rbegin(); line != _lines.rend(); ++line, y += size * 1.2f) {
        std::string text =
            line->context.empty() ? line->message : line->context + ": " + line->message;
        Vec2 at(size * 0.5f, y + size * 0.25f);
        _text.Add(text, at + Vec2(1.0f, -1.0f), size, {0.0f, 0.0f, 0.0f, 0.8f});
        _text.Add(text, at, size, LevelColor(line->level));
    }
    _text.Flush(frame.viewport);
}

}  // namespace host
