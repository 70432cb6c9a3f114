/*
 * Chooses the service once, in the constructor, so a test translator or a changed setting has no
 * effect on objects that already exist. Only the HTTP translator is owned; the test one stays its
 * setter's.
 */
#include "app/AppTranslator.h"

#include <string>

#include "app/AppNet.h"
#include "core/AppServices.h"
#include "runtime/net/HttpTranslator.h"
#include "runtime/storage/Settings.h"

namespace {
rt::Translator* testTranslator = nullptr;
}  // namespace

void AppTranslator::UseForTests(rt::Translator* translator) {
    testTranslator = translator;
}

AppTranslator::AppTranslator() : translator_(testTranslator) {
    if (translator_) return;
    const std::string address =
        App().settings ? App().settings->Get("translate.url") : std::string();
    if (address.empty() || !AppNet::Get()) return;
    own_ = std::make_unique<rt::HttpTranslator>(AppNet::Get()->Http(),
                                                rt::HttpTranslator::Settings{.address = address});
    translator_ = own_.get();
}

// Defined here because destroying own_ needs the complete rt::Translator, which the header only
// declares.
AppTranslator::~AppTranslator() = default;
