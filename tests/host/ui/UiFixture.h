#pragma once
// A world with one canvas over a 720 × 1280 screen, and pointer gestures run through the frame
// loop.
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "tests/HostFixture.h"

class UiFixture : public HostFixture {
protected:
    UiFixture() {
        canvasNode = MakeNode("Canvas");
        canvas = canvasNode->AddComponent<host::Canvas>();
    }

    /// A node under `parent` (the canvas by default) covering [min, max] of the canvas, in units.
    host::Node* Box(const std::string& name, host::Vec2 min, host::Vec2 max,
                    host::Node* parent = nullptr) {
        host::Node* node = MakeNode(name, parent ? parent : canvasNode);
        auto* layout = node->AddComponent<host::RectTransform>();
        layout->anchorMin = layout->anchorMax = host::Vec2(0.0f);
        layout->pivot = host::Vec2(0.0f);
        layout->anchoredPosition = min;
        layout->sizeDelta = max - min;
        return node;
    }

    host::Image* ImageBox(const std::string& name, host::Vec2 min, host::Vec2 max,
                          host::Node* parent = nullptr) {
        return Box(name, min, max, parent)->AddComponent<host::Image>();
    }

    void Pointer(host::PointerAction action, host::Vec2 at) {
        world.PushPointer({action, at});
        Frames(1);
    }
    void Tap(host::Vec2 at) {
        Pointer(host::PointerAction::Down, at);
        Pointer(host::PointerAction::Up, at);
    }

    host::UiSystem& Ui() { return world.System<host::UiSystem>(); }

    host::Node* canvasNode = nullptr;
    host::Canvas* canvas = nullptr;
};
