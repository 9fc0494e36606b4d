/*
 * Shows recent gains and losses of bricks as a "+n" or "-n" label. The inventory's events call
 * StartAddCount or StartSubtractCount, which stop the pending routines, raise their own count and
 * start a routine that shows it, waits, and then clears both label and count. Events in quick
 * succession thus add up to one growing number.
 */
#include "game/stack/Counter.h"

#include <string>

#include "game/stack/Billboard.h"
#include "game/stack/Inventory.h"
#include "host/content/Registry.h"

HOST_COMPONENT(Counter, "Counter")

void Counter::OnStart() {
    _billboard = GetComponent<Billboard>();
    host::Node* label = GetNode().ChildCount() > 0 ? GetNode().Child(0) : nullptr;
    _text = label ? label->GetComponent<host::TextLabel>() : nullptr;
    if (!Inventory::Exists()) return;
    Inventory::Instance()->OnAddBricks.Add(this, &Counter::StartAddCount);
    Inventory::Instance()->OnSubtractBricks.Add(this, &Counter::StartSubtractCount);
}

void Counter::OnDisable() {
    if (!Inventory::Exists()) return;
    Inventory::Instance()->OnAddBricks.Remove(this, &Counter::StartAddCount);
    Inventory::Instance()->OnSubtractBricks.Remove(this, &Counter::StartSubtractCount);
}

// For example, two gains and then a loss within the wait show +1, +2, -1; a further gain in time
// shows +3, because the gains were never reset.
void Counter::StopPending() {
    // The other kind's count is kept: its next burst goes on from it.
    if (_subtractCoroutine.IsValid()) StopRoutine(_subtractCoroutine);
    if (_addCoroutine.IsValid()) StopRoutine(_addCoroutine);
}

void Counter::Catch() {
    // Kept apart from _addCount, so a catch pulses the label without changing its number.
    ++_caught;
    if (_billboard) StartRoutine(_billboard->ScaleText());
}

void Counter::StartAddCount() {
    StopPending();
    ++_addCount;
    _addCoroutine = StartRoutine(AddCount());
}

void Counter::StartSubtractCount() {
    StopPending();
    ++_subtractCount;
    _subtractCoroutine = StartRoutine(SubtractCount());
}

host::Routine Counter::AddCount() {
    StartRoutine(_billboard->EmergenceText());
    StartRoutine(_billboard->ScaleText());
    // Appended rather than "+" + text: g++ 12 warns falsely (-Wrestrict) on that form at -O3.
    Show(std::string("+").append(std::to_string(_addCount)));
    // A newer event stops the routine during this wait, so the reset below is reached only after
    // _timeToDisappearance seconds without one.
    co_await host::WaitSeconds{_timeToDisappearance};
    StartRoutine(_billboard->DisappearanceText());
    ResetAddCount();
}

host::Routine Counter::SubtractCount() {
    StartRoutine(_billboard->EmergenceText());
    StartRoutine(_billboard->ScaleText());
    Show(std::string("-").append(std::to_string(_subtractCount)));
    co_await host::WaitSeconds{_timeToDisappearance};
    StartRoutine(_billboard->DisappearanceText());
    ResetSubtractCount();
}

void Counter::ResetAddCount() {
    _addCount = 0;
    Show("");
}

void Counter::ResetSubtractCount() {
    _subtractCount = 0;
    Show("");
}

void Counter::Show(const std::string& text) {
    _text->text = text;
}
