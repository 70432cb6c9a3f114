#pragma once
// A translation service that answers when the test says so: each request is recorded and its
// task completes when the test resolves sources[i].
#include <string>
#include <vector>

#include "runtime/net/TaskSource.h"
#include "runtime/net/Translator.h"

class ManualTranslator : public rt::Translator {
  public:
    rt::Task<std::string> Translate(std::string text, std::string from, std::string to,
                                    rt::NetOptions options) override {
        requests.push_back(text + "|" + from + "|" + to);
        sources.emplace_back(rt::RequestContext::Begin(options));
        return sources.back().GetTask();
    }
    std::vector<std::string> requests;  // text|from|to
    std::vector<rt::TaskSource<std::string>> sources;
};
