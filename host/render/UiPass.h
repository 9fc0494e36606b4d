#pragma once
// The interface canvases, drawn over the scene in screen pixels: images (pictures or plain
// colours, with their fill amount), rich text labels (with their outlines) and the particles of
// particle systems on the canvas (soft discs), in the order UiSystem lists them.
#include <string_view>
#include <vector>

#include "host/render/FontAtlas.h"
#include "host/render/PictureTextures.h"
#include "host/render/RenderPass.h"
#include "host/render/SpriteBatch.h"
#include "host/render/TextBatch.h"
#include "host/ui/UiSystem.h"

namespace host {

/// A piece of a label's run between line breaks, at its size in pixels.
struct TextPiece {
    std::string_view text;  ///< within the run's text
    const TextRun* run;
    float size;
};

/// One line of a label: its pieces, in order.
struct TextLine {
    std::vector<TextPiece> pieces;
    float size = 0.0f;  ///< pixels: the largest piece
    float width = 0.0f;
};

class UiPass : public RenderPass {
public:
    UiPass(const FontAtlas& regular, const FontAtlas& bold);
    void Draw(const FrameContext& frame) override;
    bool DrawsWithoutCamera() const override { return true; }

private:
    void DrawImage(const UiDrawItem& item);
    void DrawLabel(const UiDrawItem& item);
    void DrawParticles(const UiDrawItem& item);
    void FlushText(const Vec2& viewport);

    SpriteBatch _sprites;
    PictureTextures _pictures;
    TextBatch _regular;
    TextBatch _bold;
    float _ascent;                   ///< of the font, as a share of the text size
    Vec2 _viewport{0.0f};            ///< of the frame being drawn, pixels
    std::vector<UiDrawItem> _items;  ///< one canvas's draw list, its memory kept between frames
    std::vector<TextLine> _lines;    ///< one label's lines, likewise
};

/// The triangles of a rectangle filled `amount` (0..1) clockwise from the top, with the
/// texture coordinates of a picture stretched over the whole rectangle.
std::vector<SpriteVertex> RadialFill(const Rect& rect, float amount, const Color& color);

}  // namespace host
