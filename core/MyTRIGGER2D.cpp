/*
 * Filters contacts by name or by node identity and passes the matches on. Enter and exit run their
 * hook first and then send the message, if both a receiver and a message name are set; collisions
 * run only a hook.
 */
#include "core/MyTRIGGER2D.h"

#include <algorithm>

#include "runtime/core/Node.h"

bool MyTRIGGER2D::IsTarget(const rt::Node& other) const {
    // Compares addresses, so another node with the same name does not match. An empty list matches
    // nothing.
    if (_MyTargetCheckType == ByGameobject)
        return std::find(_MatchedObjects.begin(), _MatchedObjects.end(), &other) !=
               _MatchedObjects.end();
    return std::find(_MatchedNames.begin(), _MatchedNames.end(), other.Name()) !=
           _MatchedNames.end();
}

void MyTRIGGER2D::OnTriggerEnter2D(rt::Node& other) {
    if (!_ENABLE || !IsTarget(other)) return;
    _EVEnter.Invoke();
    if (_ReicevedMSGObj && !_MSG_Enter.empty())
        rt::SendMessage(_ReicevedMSGObj, _MSG_Enter, &other);
}

void MyTRIGGER2D::OnTriggerExit2D(rt::Node& other) {
    if (!_ENABLE || !IsTarget(other)) return;
    _EVExit.Invoke();
    if (_ReicevedMSGObj && !_MSG_Exit.empty()) rt::SendMessage(_ReicevedMSGObj, _MSG_Exit, &other);
}

void MyTRIGGER2D::OnCollisionEnter2D(rt::Node& other) {
    if (!_ENABLE || !IsTarget(other)) return;
    _EVCollide.Invoke();
}
