#pragma once
// Keeps a label in the current language: the text is looked up again each time the label
// becomes visible, so long-lived layers (the overlay) follow a language change.
#include <string>

#include "core/MyUtilities.h"
#include "runtime/core/Component.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

class LocalizedText : public rt::Component {
  public:
    explicit LocalizedText(std::string termKey) : key(std::move(termKey)) {}
    std::string key;
    void OnEnable() override { Refresh(); }
    void Refresh() {
        if (auto* t = node().Get<rt::Text>()) t->SetText(MyUtilities::TranslatedString(key));
    }
};
