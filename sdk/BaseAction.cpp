/*
 * Subscribes a logging function as the first listener of the bool and int holders; Destroy removes
 * it too, after which Invoke does nothing until someone subscribes.
 */
#include "sdk/BaseAction.h"

#include "platform/engine/Log.h"

namespace ZorvanSdk {

namespace {
void BoolPlaceholder(bool v) { engine::Debug::Log(std::string("I just executed Event 6 with ") + (v ? "True" : "False")); }
void IntPlaceholder(int v) { engine::Debug::Log("I just executed Event 6 with " + std::to_string(v)); }
}  // namespace

BooleanAction::BooleanAction() { Action.Subscribe(&BoolPlaceholder); }
IntAction::IntAction() { Action.Subscribe(&IntPlaceholder); }

}  // namespace ZorvanSdk
