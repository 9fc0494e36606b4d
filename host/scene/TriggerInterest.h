#pragma once
// Which trigger notices can matter, so that the physics can leave out pairs nobody reacts to.
// A behaviour type that overrides OnTriggerEnter either declares its interest (a static
// `bool TriggerMatters(const Node& other)`, see Behaviour.h) or listens to everything.  The
// declared interests of every type made so far are kept here, process-wide: a node that none
// of them matches, and whose own behaviours do not listen, can be left out of the pairs of
// bodies whose listeners all declared their interest.
namespace host {

class Node;

/// How a behaviour's OnTriggerEnter listens.
enum class TriggerListening : unsigned char {
    None,        // it does not override OnTriggerEnter
    Declared,    // its type declared what it reacts to
    Everything,  // it overrides OnTriggerEnter without a declaration
};

using TriggerInterestTest = bool (*)(const Node& other);

/// Makes a type's declared interest known (once per type); raises TriggerInterestVersion.
void DeclareTriggerInterest(TriggerInterestTest test);
/// Whether some declared interest matches `other` (its tag, its components).
bool AnyTriggerInterestIn(const Node& other);
/// Raised whenever a declared interest is added: earlier answers may have changed.
unsigned TriggerInterestVersion();

}  // namespace host
