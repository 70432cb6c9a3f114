/*
 * Turns a translation call into one HTTP POST and the answer into a finished task. The settings
 * are checked first, so a missing or non-http address gives a failed task and nothing is sent.
 * Otherwise the request goes to the client together with a callback that settles the task. The
 * callback holds its own copies of the task source and the key and does not touch the translator.
 */
#include "runtime/net/HttpTranslator.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/net/HttpClient.h"
#include "runtime/net/TaskSource.h"
#include "runtime/net/TreeValues.h"
#include "runtime/net/UrlCoding.h"

namespace rt {

using nlohmann::json;

HttpTranslator::HttpTranslator(HttpClient& http, Settings settings)
    : http_(http), settings_(std::move(settings)) {
    while (!settings_.address.empty() && settings_.address.back() == '/') {
        settings_.address.pop_back();
    }
}

Task<std::string> HttpTranslator::Translate(std::string text, std::string fromCode,
                                            std::string toCode, NetOptions options) {
    if (!IsConfigured()) {
        return TaskSource<std::string>::Failed(options, TaskKind::Rejected,
                                               "Translation service not configured");
    }
    if (!HasScheme(settings_.address, "http") && !HasScheme(settings_.address, "https")) {
        return TaskSource<std::string>::Failed(options, TaskKind::Rejected,
                                               "Translation service address must be http(s)://");
    }
    json body = {{"q", std::move(text)},
                 {"source", std::move(fromCode)},
                 {"target", std::move(toCode)},
                 {"format", "text"}};
    if (!settings_.apiKey.empty()) body["api_key"] = settings_.apiKey;

    HttpRequest request;
    request.method = "POST";
    request.url = settings_.address + "/translate";
    // Invalid UTF-8 in the text is replaced rather than thrown on.
    request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    request.headers.emplace_back("Content-Type", "application/json");
    request.totalTimeoutMs = settings_.totalTimeoutMs;

    TaskSource<std::string> source(RequestContext::Begin(options));
    http_.Start(
        std::move(request), source.Context(),
        [source, key = settings_.apiKey](HttpOutcome&& outcome) mutable {
            const int status = outcome.response.status;
            // Parsed before the outcome is looked at, because an HTTP error may also carry a JSON
            // body with an "error" text. A body that is no object just leaves that text out.
            json answer = ParseJsonLimited(outcome.response.body);
            if (outcome.kind == TaskKind::HttpStatus) {
                std::string why = "Translation service answered HTTP " + std::to_string(status);
                if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
                    why += ": " + answer["error"].get<std::string>();
                }
                // The key is masked after the server's own words are appended, since they could
                // repeat it.
                source.Fail(TaskKind::HttpStatus, RedactSecret(std::move(why), key), status);
            } else if (outcome.kind != TaskKind::Success) {
                source.Fail(outcome.kind, RedactSecret(std::move(outcome.error), key), status);
            } else if (!answer.is_object() || !answer.contains("translatedText") ||
                       !answer["translatedText"].is_string()) {
                source.Fail(TaskKind::BadResponse,
                            "Translation service answered without a translatedText", status);
            } else {
                source.Succeed(answer["translatedText"].get<std::string>(), status);
            }
        });
    return source.GetTask();
}

}  // namespace rt
