#pragma once
// The machine-translation service a scene uses: the one set for tests, otherwise one over HTTP
// at the "translate.url" setting through the app's client. None when neither is there (no
// setting, or no network in this run): the scene then knows it has no service.
#include <memory>

namespace rt {
class Translator;
}  // namespace rt

class AppTranslator {
  public:
    AppTranslator();
    ~AppTranslator();
    AppTranslator(const AppTranslator&) = delete;
    AppTranslator& operator=(const AppTranslator&) = delete;

    // Null when there is no service.
    rt::Translator* Get() const { return translator_; }

    // Every AppTranslator made afterwards uses this one (null: the configured one again).
    static void UseForTests(rt::Translator* translator);

  private:
    std::unique_ptr<rt::Translator> own_;
    rt::Translator* translator_ = nullptr;
};
