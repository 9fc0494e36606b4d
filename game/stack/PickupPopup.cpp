/*
 * Builds a "+1" label at run time and flies it to a counter. Launch sets up the node, OnUpdate
 * advances its age, and Place derives position, scale and facing from the flown fraction alone.
 */
#include "game/stack/PickupPopup.h"

#include <algorithm>

#include "game/stack/Counter.h"
#include "host/graphics/Camera.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

namespace {

constexpr float PopHeight = 1.2f;  // world units the label rises before it bends to the counter
constexpr float FontSize = 0.7f;   // world units
const host::Color Gold{1.0f, 0.84f, 0.22f, 1.0f};
const host::Color Rim{0.32f, 0.12f, 0.04f, 1.0f};

}  // namespace

void PickupPopup::Launch(const host::Vec3& from, Counter& counter) {
    host::Node* node = counter.GetWorld().CreateNode("+1");
    auto* label = node->AddComponent<host::TextLabel>();
    label->text = "+1";
    label->fontSize = FontSize;
    label->color = Gold;
    label->outlineColor = Rim;
    label->outlineWidth = FontSize * 0.08f;
    auto* popup = node->AddComponent<PickupPopup>();
    popup->_counter = &counter;
    popup->_label = label;
    popup->_from = from;
    // Sets the start pose now; otherwise the label would stand at the new node's default place
    // until its first update.
    popup->Place(0.0f);
}

void PickupPopup::OnUpdate() {
    _age += host::Time::DeltaTime();
    float t = std::min(_age / FlightSeconds, 1.0f);
    // A counter destroyed in mid-flight leaves nothing to catch the label, so it goes without a
    // catch.
    if (!_counter) {
        GetWorld().Destroy(&GetNode());
        return;
    }
    Place(t);
    if (t < 1.0f) return;
    _counter->Catch();
    GetWorld().Destroy(&GetNode());
}

void PickupPopup::Place(float t) {
    // Up first, then an accelerating bend into the counter, which moves with the runner.
    host::Vec3 rise = _from + host::Vec3(0.0f, PopHeight * std::sin(t * 3.1415927f * 0.5f), 0.0f);
    // Squared, so the pull starts slowly: at t = 0.5 the rise is about 0.85, the pull 0.25 and the
    // scale 0.9.
    float pull = t * t;
    host::Node& node = GetNode();
    node.SetPosition(glm::mix(rise, _counter ? _counter->GetNode().Position() : rise, pull));
    node.SetLocalScale(host::Vec3(1.0f - 0.4f * pull));
    if (host::Camera* camera = host::Camera::Main()) node.SetRotation(camera->GetNode().Rotation());
}
