/*
 * Walks each canvas's draw list and turns images and particles into sprite triangles and labels
 * into glyph quads. Sprites and text wait in separate batches, so Draw flushes the one before
 * queuing into the other; that keeps the list's order on screen while neighbours of one kind can
 * share a flush. Labels are split into lines, measured and then placed, with the line and item
 * buffers reused from one call to the next.
 */
#include "host/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace host {
namespace {

constexpr float TwoPi = 6.28318530718f;
constexpr int RadialSteps = 64;
constexpr float LineSpacing = 1.15f;

// v is flipped because a picture's v runs down while y runs up: the top-left corner maps to (0,
// 0). The lower bound on the size keeps an empty rectangle from dividing by zero.
Vec2 UvIn(const Rect& rect, const Vec2& point) {
    Vec2 size = glm::max(rect.Size(), Vec2(1e-6f));
    Vec2 t = (point - rect.min) / size;
    return {t.x, 1.0f - t.y};
}

/// Splits a label's runs at their line breaks into the first lines of `lines`, reusing the
/// memory those hold; returns how many lines it filled.
std::size_t SplitLines(const std::vector<TextRun>& runs, float pixelsPerUnit, float emptySize,
                       std::vector<TextLine>& lines) {
    std::size_t count = 0;
    // May grow `lines` and so move its elements, which is why the address of the current line is
    // taken afresh after each call.
    auto next = [&]() -> TextLine& {
        if (count == lines.size()) lines.emplace_back();
        TextLine& line = lines[count++];
        line.pieces.clear();
        line.size = line.width = 0.0f;
        return line;
    };
    TextLine* line = &next();
    for (const TextRun& run : runs) {
        std::string_view text = run.text;
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find('\n', start);
            std::string_view piece =
                text.substr(start, end == std::string_view::npos ? end : end - start);
            float size = run.size * pixelsPerUnit;
            // An empty piece still counts here, so a blank line takes its run's height: "a\n\nb"
            // gives three lines, the middle one without pieces but with a size.
            line->size = std::max(line->size, size);
            if (!piece.empty()) line->pieces.push_back({piece, &run, size});
            if (end == std::string_view::npos) break;
            line = &next();
            start = end + 1;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (lines[i].size == 0.0f) lines[i].size = emptySize;
    return count;
}

}  // namespace

std::vector<SpriteVertex> RadialFill(const Rect& rect, float amount, const Color& color) {
    std::vector<SpriteVertex> triangles;
    float end = std::clamp(amount, 0.0f, 1.0f) * TwoPi;
    if (end <= 0.0f) return triangles;
    Vec2 centre = rect.Center(), half = rect.Size() * 0.5f;
    // Angles clockwise from the top; the rectangle's corners are kept exactly.
    std::vector<float> angles;
    // An amount of 0.25 gives 16 angles here; one corner and the end make 18, so 17 triangles.
    for (int i = 0; i < RadialSteps && TwoPi * i / RadialSteps < end; ++i)
        angles.push_back(TwoPi * i / RadialSteps);
    // Angle from straight up to the top-right corner; the other three follow by symmetry, giving
    // 45, 135, 225 and 315 degrees for a square. Without them a triangle's straight edge would cut
    // a corner off.
    float corner = std::atan2(half.x, half.y);
    for (float a : {corner, TwoPi / 2 - corner, TwoPi / 2 + corner, TwoPi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float angle) {
        Vec2 direction(std::sin(angle), std::cos(angle));
        // Distance to whichever side the ray meets first; a ray nearly parallel to one pair of
        // sides ignores that pair through the huge value.
        float reach =
            std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                     std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
        return centre + direction * reach;
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
        triangles.push_back({centre, UvIn(rect, centre), color});
        triangles.push_back({a, UvIn(rect, a), color});
        triangles.push_back({b, UvIn(rect, b), color});
    }
    return triangles;
}

// One ascent serves both fonts, so the regular and bold pieces of a line share a baseline.
UiPass::UiPass(const FontAtlas& regular, const FontAtlas& bold)
    : _regular(regular), _bold(bold), _ascent(regular.Ascent() / FontAtlas::BakedPixelHeight) {}

void UiPass::Draw(const FrameContext& frame) {
    auto* ui = frame.world.FindSystem<UiSystem>();
    if (!ui) return;
    _viewport = frame.viewport;
    for (const Canvas* canvas : ui->Canvases()) {
        std::size_t count = ui->DrawList(*canvas, _items);
        for (std::size_t i = 0; i < count; ++i) {
            const UiDrawItem& item = _items[i];
            if (item.image) {
                FlushText(frame.viewport);
                DrawImage(item);
            } else if (item.label) {
                _sprites.Flush(frame.viewport);
                DrawLabel(item);
            } else if (item.particleSystem) {
                FlushText(frame.viewport);
                DrawParticles(item);
            }
        }
    }
    _sprites.Flush(frame.viewport);
    FlushText(frame.viewport);
    // Comes after the last flush because queued sprite runs hold only texture names, which must
    // still be valid when drawn.
    _pictures.DropUnused();
}

void UiPass::FlushText(const Vec2& viewport) {
    _regular.Flush(viewport);
    _bold.Flush(viewport);
}

void UiPass::DrawImage(const UiDrawItem& item) {
    if (item.color.a <= 0.0f || item.fillAmount <= 0.0f) return;
    PictureTexture drawn = item.picture ? _pictures.Get(item.picture) : PictureTexture{};
    GLuint texture = drawn.texture ? drawn.texture : _sprites.White();
    Color color = item.color * drawn.color;
    const Rect& r = item.rect;
    float fill = std::min(item.fillAmount, 1.0f);
    switch (item.image->fillMethod) {
        case FillMethod::Horizontal: {
            // Cropped rather than squeezed: at a fill of 0.25 a 200 pixel wide image covers its
            // left 50 pixels and shows u from 0 to 0.25.
            Vec2 max(r.min.x + r.Size().x * fill, r.max.y);
            _sprites.AddRect(texture, r.min, max, {0.0f, 0.0f}, {fill, 1.0f}, color);
            break;
        }
        case FillMethod::Vertical: {
            // Fills from the bottom; since v = 0 is the top row, a fill of 0.25 shows v from 0.75
            // to 1.
            Vec2 max(r.max.x, r.min.y + r.Size().y * fill);
            _sprites.AddRect(texture, r.min, max, {0.0f, 1.0f - fill}, {1.0f, 1.0f}, color);
            break;
        }
        case FillMethod::Radial360:
            _sprites.Add(texture, RadialFill(r, fill, color));
            break;
    }
}

void UiPass::DrawParticles(const UiDrawItem& item) {
    for (const UiParticle& particle : item.particles) {
        if (particle.color.a <= 0.0f) continue;
        Vec2 half(particle.size * 0.5f);
        _sprites.AddRect(_sprites.Disc(), particle.center - half, particle.center + half,
                         {0.0f, 0.0f}, {1.0f, 1.0f}, particle.color);
    }
}

void UiPass::DrawLabel(const UiDrawItem& item) {
    const Label& label = *item.label;
    auto batchFor = [&](const TextPiece& piece) -> TextBatch& {
        return piece.run->bold ? _bold : _regular;
    };
    std::size_t count =
        SplitLines(item.runs, item.pixelsPerUnit, label.fontSize * item.pixelsPerUnit, _lines);
    std::span<TextLine> lines(_lines.data(), count);
    float blockHeight = 0.0f;
    for (TextLine& line : lines) {
        for (const TextPiece& piece : line.pieces)
            line.width += batchFor(piece).Width(piece.text, piece.size);
        blockHeight += line.size * LineSpacing;
    }
    const Rect& r = item.rect;
    bool outlined = item.outlineWidth > 0.0f && item.outlineColor.a > 0.0f;
    // The whole outline goes first, so that no piece's outline covers another piece's fill.
    for (bool outline : {true, false}) {
        if (outline && !outlined) continue;
        float top = r.Center().y + blockHeight * 0.5f;
        for (const TextLine& line : lines) {
            float x = label.alignment == TextAlignment::Left    ? r.min.x
                      : label.alignment == TextAlignment::Right ? r.max.x - line.width
                                                                : r.Center().x - line.width * 0.5f;
            // Half of the extra line spacing goes above the text: at size 40 a line takes 46
            // pixels, and the baseline lies 3 pixels plus the ascent below its top.
            float baseline = top - line.size * (LineSpacing - 1.0f) * 0.5f - line.size * _ascent;
            for (const TextPiece& piece : line.pieces) {
                TextBatch& batch = batchFor(piece);
                if (outline)
                    batch.AddOutline(piece.text, {x, baseline}, piece.size, item.outlineColor,
                                     item.outlineWidth);
                else
                    batch.Add(piece.text, {x, baseline}, piece.size, piece.run->color);
                x += batch.Width(piece.text, piece.size);
            }
            top -= line.size * LineSpacing;
        }
        // The bold batch is drawn after the regular one, so if outlines and fills shared a flush,
        // a bold outline could cover a regular fill.
        if (outline) FlushText(_viewport);
    }
}

}  // namespace host
