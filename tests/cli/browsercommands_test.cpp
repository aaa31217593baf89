// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Ostrevo developers
// The real program's commands that need the browser engine, offscreen by
// themselves: the search, and the lookup on whois pages, against loopback
// servers.
#include "net/proxysetting.h"
#include "platform/settings.h"

#include "loopbackhttpserver.h"
#include "programoutcome.h"
#include "tempfolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace ostrevo {
namespace {

using test::Outcome;

Outcome runProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess program;
    // Nothing set for it: the command goes offscreen and drops the sandbox (as root) itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QFile::decodeName(folder.c_str()));
    program.start(QStringLiteral(OSTREVO_PROGRAM), list);
    return test::outcomeOf(program, 120000);
}

std::string page(const std::string& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>" + body +
           "</body></html>";
}

class BrowserCommands : public ::testing::Test {
protected:
    BrowserCommands()
    {
        m_server.get("/alpha", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_param_value("page") == "0"
                    ? page("<p>Tea http://aaa-record.com/index.html</p><p>www.bbb-older.net/x</p>")
                    : page("<p>No more results</p>"),
                "text/html; charset=utf-8");
        });
        m_server.get("/robot", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(page("<p>Are you a robot? Prove it.</p>"), "text/html; charset=utf-8");
        });
        m_server.get("/whois", [](const httplib::Request& request, httplib::Response& response) {
            const std::string host = request.get_param_value("domain");
            response.set_content(page("<pre>Domain Name: " + host + "\nRegistrant Email: owner@" + host +
                                      "\nRegistry Expiry Date: 2029-02-03T05:00:00Z\n</pre>"),
                                 "text/html; charset=utf-8");
        });
        m_server.get("/cgi-bin/whois/whois",
                     [](const httplib::Request& request, httplib::Response& response) {
                         const std::string host = request.get_param_value("STRING");
                         response.set_content(page("<pre>No match for domain \"" + host + "\".</pre>"),
                                              "text/html; charset=utf-8");
                     });
        m_server.start();
        const std::string at = "http://127.0.0.1:" + std::to_string(m_server.port());
        test::writeFile(m_folder / "listex.txt", "Alpha\r\n" + at + "/alpha?q=\r\n&page=\r\n0\r\n10\r\n\r\n" +
                                                     "Robot\r\n" + at +
                                                     "/robot?q=\r\n&p=\r\n0\r\n10\r\n\r\n");
        const QString loopback = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
        store(settingskey::WhoisFirst, loopback);
        store(settingskey::WhoisSecond, loopback);
    }

    test::TempFolder m_folder;
    test::LoopbackHttpServer m_server;
};

TEST_F(BrowserCommands, SearchWritesTheLinksAndNamesTheEngineThatAsksForACheck)
{
    const Outcome searched =
        runProgram(m_folder.path(), {"search", "--keywords", "tea", "--engines", "Alpha,Robot", "--output",
                                     (m_folder / "urls.txt").string()});
    EXPECT_EQ(searched.status, 1) << searched.err;
    EXPECT_EQ(searched.err, "ostrevo search: Robot asks for a check: open Ostrevo and press Show page\n");
    const std::string urls = test::readFile(m_folder / "urls.txt");
    EXPECT_NE(urls.find("aaa-record.com"), std::string::npos) << urls;
    EXPECT_NE(urls.find("bbb-older.net"), std::string::npos) << urls;

    const Outcome limited = runProgram(m_folder.path(), {"search", "--keywords", "tea", "--engines", "Alpha",
                                                         "--limit", "1", "--tlds", "net"});
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(std::count(limited.out.begin(), limited.out.end(), '\n'), 1) << limited.out;
    EXPECT_NE(limited.out.find("bbb-older.net"), std::string::npos) << limited.out;
    EXPECT_EQ(limited.err, "");

    const Outcome unknown =
        runProgram(m_folder.path(), {"search", "--keywords", "tea", "--engines", "Gamma"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("'Gamma'"), std::string::npos) << unknown.err;
}

TEST_F(BrowserCommands, AnEngineWhosePageFailsAtTheProxyIsNamedAndLeft)
{
    // Loopback is never proxied: the engine has a name of its own here.
    test::writeFile(m_folder / "listex.txt",
                    "Far\r\nhttp://engine.example/far?q=\r\n&page=\r\n0\r\n10\r\n\r\n");
    const std::string refused = test::LoopbackHttpServer::refusedUrl();
    const int port = std::stoi(refused.substr(refused.rfind(':') + 1));
    saveProxyChoice({.mode = ProxyMode::Manual, .host = "127.0.0.1", .port = port, .user = {}});
    const Outcome searched = runProgram(m_folder.path(), {"search", "--keywords", "tea", "--engines", "Far"});
    saveProxyChoice({});
    EXPECT_EQ(searched.status, 1);
    EXPECT_EQ(searched.out, "");
    EXPECT_EQ(searched.err, "ostrevo search: Far: The proxy 127.0.0.1:" + std::to_string(port) +
                                " refused the connection\n");
}

TEST_F(BrowserCommands, LookupOnWhoisPagesRunsOffscreenAndSilently)
{
    test::writeFile(m_folder / "hosts.txt", "aaa-record.com\n");
    const Outcome looked =
        runProgram(m_folder.path(), {"lookup", "--source", "whois-pages", (m_folder / "hosts.txt").string()});
    EXPECT_EQ(looked.status, 0) << looked.err;
    EXPECT_EQ(looked.out,
              "Web sites,Email,Expires\r\nhttp://aaa-record.com,mailto:owner@aaa-record.com,2029/02/03\r\n");
    EXPECT_EQ(looked.err, "");
}

} // namespace
} // namespace ostrevo
