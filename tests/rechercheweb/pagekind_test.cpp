// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Ostrevo developers
#include "rechercheweb/pagekind.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrevo {
namespace {

constexpr PageKind Check = PageKind::Check;
constexpr PageKind Consent = PageKind::Consent;
constexpr PageKind Block = PageKind::Block;
constexpr PageKind Results = PageKind::Results;

constexpr std::string_view Plain = "https://www.engine.test/search?q=green+tea&first=10";

TEST(RecognisePage, EveryMarkAndWhatItIsNot)
{
    const struct {
        int status;
        std::string_view url;
        std::string_view text;
        bool links;
        PageKind kind;
    } cases[] = {
        // Statuses: refusals only, whatever the page says otherwise.
        {200, Plain, "No results", false, Results},
        {403, Plain, "Forbidden", false, Block},
        {429, Plain, "", false, Block},
        {503, Plain, "Service unavailable", false, Block},
        {404, Plain, "Not found", false, Results},
        {500, Plain, "", false, Results},
        {0, "", "", false, Results},
        // Addresses after redirects: host, path, never the query.
        {200, "https://consent.engine.test/ml?continue=x", "", false, Consent},
        {200, "https://CONSENT.engine.test/", "", false, Consent},
        {200, "https://www.consent.test/", "", false, Results},
        {200, "https://www.engine.test/sorry/index?continue=x", "", false, Check},
        {200, "https://www.engine.test/Sorry/", "", false, Check},
        {200, "https://www.engine.test/sorry", "", false, Results},
        {200, "https://engine.test/recaptcha/api", "", false, Check},
        {200, "https://captcha.engine.test/", "", false, Check},
        {200, "https://engine.test/cdn-cgi/challenge-platform/h/b", "", false, Check},
        {200, "https://engine.test/search?q=captcha+challenge", "", false, Results},
        {200, "https://engine.test/search#challenge", "", false, Results},
        {200, "https://user:captcha@engine.test:8080/", "", false, Results},
        {200, "no scheme/captcha", "", false, Results},
        // Phrases, in any letter case, across line ends, as whole words.
        {200, Plain, "Our systems have detected Unusual traffic from your\r\ncomputer network.", false,
         Check},
        {200, Plain, "ARE YOU A ROBOT?", false, Check},
        {200, Plain, "Please verify you are human", false, Check},
        {200, Plain, "I'm not a robot", false, Check},
        {200, Plain, "Some bots use this page", false, Check},
        {200, Plain, "Our robots used it", false, Results},
        {200, Plain, "not a robotics site", false, Results},
        {200, Plain, "Before you continue to Engine", false, Consent},
        {200, Plain, "Accept all", false, Consent},
        {200, Plain, "Reject\tall", false, Consent},
        {200, Plain, "reject allergies", false, Results},
        {200, Plain, "may be sending automated queries", false, Block},
        // Several kinds at once: check before consent before a refusal.
        {429, "https://www.engine.test/sorry/index", "automated queries", false, Check},
        {403, Plain, "Verify you are human", false, Check},
        {200, "https://consent.engine.test/", "are you a robot", false, Check},
        {503, Plain, "Accept all", false, Consent},
        // A page with result links is a result page whatever else it says.
        {200, Plain, "Best captcha solver http://captcha.com/ - are you a robot? accept all", true, Results},
        {429, "https://www.engine.test/sorry/", "unusual traffic from your computer network", true, Results},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recognisePage({c.status, c.url, c.text, c.links}), c.kind)
            << c.status << " " << c.url << " \"" << c.text << "\"";
    }
}

} // namespace
} // namespace ostrevo
