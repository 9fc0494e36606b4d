#pragma once
// World-space text labels (TextLabel): each line centred on its node, laid out in the node's
// x-y plane at fontSize world units high (readable when seen along the node's forward axis),
// projected to the screen and drawn over the scene.
#include "host/render/RenderPass.h"
#include "host/render/TextBatch.h"

namespace host {

class WorldLabelPass : public RenderPass {
public:
    explicit WorldLabelPass(const FontAtlas& font);
    void Draw(const FrameContext& frame) override;

private:
    /// Queues the node's label, when it has one to draw.
    void DrawLabel(const Node& node, const FrameContext& frame, const Mat4& viewProjection);

    TextBatch _text;
    float _ascent;  ///< share of the text size above the baseline
};

}  // namespace host
