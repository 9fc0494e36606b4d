/*
 * Queues the text of active nodes' enabled labels, projected corner by corner, and draws it all
 * with one flush after the walk. DrawLabel lays a label out around its node's origin in local
 * units and hands TextBatch a function that takes each point through clip space to pixels.
 */
#include "host/render/WorldLabelPass.h"

#include <algorithm>

#include "host/text/TextLabel.h"

namespace host {

WorldLabelPass::WorldLabelPass(const FontAtlas& font)
    : _text(font), _ascent(font.Ascent() / FontAtlas::BakedPixelHeight) {}

void WorldLabelPass::Draw(const FrameContext& frame) {
    // The walk's function captures one pointer, so that it holds it in place, not on the heap.
    struct Walk {
        WorldLabelPass& pass;
        const FrameContext& frame;
        Mat4 viewProjection;
    } walk{*this, frame, frame.projection * frame.view};
    frame.world.ForEachLiveNode(
        [&walk](Node& node) { walk.pass.DrawLabel(node, walk.frame, walk.viewProjection); });
    _text.Flush(frame.viewport);
}

void WorldLabelPass::DrawLabel(const Node& node, const FrameContext& frame,
                               const Mat4& viewProjection) {
    if (!node.ActiveInHierarchy()) return;
    const auto* label = node.GetComponent<TextLabel>();
    if (!label || !label->Enabled() || label->text.empty() || label->color.a <= 0.0f) return;
    Mat4 toClip = viewProjection * node.LocalToWorld();
    if ((toClip * Vec4(0.0f, 0.0f, 0.0f, 1.0f)).w <= 0.0f) return;  // behind the camera
    auto toScreen = [&](const Vec2& local) {
        Vec4 clip = toClip * Vec4(local, 0.0f, 1.0f);
        Vec2 ndc = Vec2(clip) / std::max(clip.w, 1e-6f);
        return (ndc * 0.5f + 0.5f) * frame.viewport;
    };
    float size = label->fontSize;
    // Centres the line on the origin: with an ascent of 0.8 the baseline sits 0.3 of the size
    // below it and the ascent ends 0.5 above it.
    Vec2 baseline(-_text.Width(label->text, size) * 0.5f, (0.5f - _ascent) * size);
    Color outline = label->outlineColor;
    // The outline fades with its label: alphas of 0.5 and 0.5 give 0.25.
    outline.a *= label->color.a;
    _text.AddOutline(label->text, baseline, size, outline, label->outlineWidth, toScreen);
    _text.Add(label->text, baseline, size, label->color, toScreen);
}

}  // namespace host
