// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Ostrevo developers
// The real program's lookup command against loopback RDAP servers: what it
// writes, where, its exit status, its interrupt and resume, and its silence
// when standard error is no terminal.
#include "net/proxysetting.h"
#include "platform/settings.h"

#include "loopbackhttpserver.h"
#include "programoutcome.h"
#include "rdaptestservers.h"
#include "tempfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace ostrevo {
namespace {

using test::Outcome;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    std::sort(lines.begin() + std::min<std::ptrdiff_t>(1, std::ssize(lines)), lines.end());
    return lines;
}

class LookupCommand : public ::testing::Test {
protected:
    LookupCommand() : m_servers(3)
    {
        test::writeFile(m_folder / "rdap-dns.json", m_servers.bootstrap());
        store(settingskey::LookupSource, QStringLiteral("rdap"));
        store(settingskey::LookupRdapRequestsPerSecond, 100);
    }

    void start(QProcess& program, const std::vector<std::string>& arguments) const
    {
        QStringList list{QStringLiteral("lookup")};
        for (const std::string& argument : arguments) {
            list << QString::fromStdString(argument);
        }
        program.setWorkingDirectory(QFile::decodeName(m_folder.path().c_str()));
        program.start(QStringLiteral(OSTREVO_PROGRAM), list);
        ASSERT_TRUE(program.waitForStarted());
    }

    Outcome run(const std::vector<std::string>& arguments, const std::string& input = {}) const
    {
        QProcess program;
        start(program, arguments);
        program.write(input.data(), static_cast<qint64>(input.size()));
        return test::outcomeOf(program, 60000);
    }

    std::string arg(const std::string& name) const { return (m_folder / name).string(); }
    std::size_t registryRequests() { return m_servers.registry().requests().size(); }
    // What the program writes on standard error when that is a terminal.
    std::string lookUpOnATerminal(const std::vector<std::string>& arguments);

    test::TempFolder m_folder;
    test::RdapTestServers m_servers;
};

const std::string Header = "Web sites,Email,Expires";
const std::string RowA = "http://mail-a.com,mailto:owner@mail-a.com,2027/03/04";
const std::string RowB = "http://mail-b.net,mailto:owner@mail-b.net,2027/03/04";

TEST_F(LookupCommand, WritesRowsToStandardOutputAndNothingElse)
{
    const std::string hosts = "mail-a.com\nhttps://www.mail-b.net/page\ngone-c.org\nmail-d.de\n";
    const Outcome plain = run({}, hosts);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(linesOf(plain.out), (std::vector<std::string>{Header, RowA, RowB}));
    EXPECT_EQ(plain.err, "");

    // A saved results file is read by its first column; TLDs and unregistered names as asked.
    test::writeFile(m_folder / "saved.csv", plain.out + "http://gone-c.org,,\r\nhttp://mail-d.de,,\r\n");
    const Outcome listed = run({"--list-unregistered", "--tlds", "com,org", arg("saved.csv")});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(linesOf(listed.out),
              (std::vector<std::string>{Header, "http://gone-c.org,,not registered", RowA}));

    // The source named wins over the settings; --verbose tells each host.
    store(settingskey::LookupSource, QStringLiteral("whois"));
    const Outcome verbose = run({"--source", "rdap", "--verbose", "-"}, "mail-a.com\n");
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(linesOf(verbose.out), (std::vector<std::string>{Header, RowA}));
    EXPECT_EQ(verbose.err, "mail-a.com: mailto:owner@mail-a.com 2027/03/04\n");
}

TEST_F(LookupCommand, TheOutputNamePicksTheFormat)
{
    test::writeFile(m_folder / "hosts.txt", "mail-a.com\nmail-b.net\n");
    const struct {
        std::string name;
        std::string has;
    } cases[] = {
        {"rows.csv", RowA},
        {"rows.txt", RowA},
        {"rows.xml", "<site>http://mail-a.com</site>"},
        {"rows.htm", "mailto:owner@mail-a.com"},
        {"rows.xlsx", "PK"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run({"-o", arg(c.name), arg("hosts.txt")});
        EXPECT_EQ(outcome.status, 0) << c.name << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.name;
        EXPECT_NE(test::readFile(m_folder / c.name).find(c.has), std::string::npos) << c.name;
    }
    // A workbook saved so is read back by its first column.
    const Outcome again = run({arg("rows.xlsx")});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(linesOf(again.out), (std::vector<std::string>{Header, RowA, RowB}));
}

TEST_F(LookupCommand, ExitStatusSaysHowItWent)
{
    const std::string hosts = "mail-a.com\nerror-x.com\n";
    const Outcome unanswered = run({}, hosts);
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_EQ(linesOf(unanswered.out), (std::vector<std::string>{Header, RowA}));
    EXPECT_EQ(unanswered.err, "ostrevo lookup: no answer for 1 host:\n  error-x.com\n");

    test::writeFile(m_folder / "binary.bin", std::string("\0\0\x01\x02PK\0\0", 8));
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{"--tlds", "nosuchtld"}, 2, "--tlds"},
        {{"--output"}, 2, "needs a value"},
        {{arg("missing.txt")}, 3, "cannot read"},
        {{arg("binary.bin")}, 3, "not a text file"},
        {{"-o", arg("no/such/folder/rows.csv")}, 3, "Cannot create file"},
        {{"-o", arg("no/such/folder/rows.xlsx")}, 3, "Cannot create file"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments, hosts);
        EXPECT_EQ(outcome.status, c.status) << ::testing::PrintToString(c.arguments);
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: ostrevo lookup [options] [FILE|-]\n", 0), 0u) << help.out;
    EXPECT_EQ(registryRequests(), 3u) << "only the first run asked";
}

TEST_F(LookupCommand, AFailingProxyIsNamedOnceAndTheHostsAreLeftForResume)
{
    // Loopback is never proxied: the registry has a name of its own here.
    test::writeFile(m_folder / "rdap-dns.json",
                    R"({"version":"1.0","services":[[["com"],["http://rdap.example/"]]]})");
    const std::string refused = test::LoopbackHttpServer::refusedUrl();
    const int port = std::stoi(refused.substr(refused.rfind(':') + 1));
    saveProxyChoice({.mode = ProxyMode::Manual, .host = "127.0.0.1", .port = port, .user = {}});
    const Outcome outcome = run({}, "mail-a.com\nmail-b.com\n");
    saveProxyChoice({});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "ostrevo lookup: The proxy 127.0.0.1:" + std::to_string(port) +
                               " refused the connection; 2 hosts not looked up; --resume goes on\n");
}

TEST_F(LookupCommand, AnInterruptedRunWritesItsRowsAndResumes)
{
    store(settingskey::LookupRdapRequestsPerSecond, 5);
    std::string hosts;
    for (int i = 0; i < 30; ++i) {
        hosts += "mail-" + std::to_string(i) + ".com\n";
    }
    test::writeFile(m_folder / "hosts.txt", hosts);

    QProcess program;
    start(program, {"-o", arg("first.csv"), arg("hosts.txt")});
    QElapsedTimer waited;
    waited.start();
    const std::filesystem::path journal =
        QFile::encodeName(userDataFolder()).toStdString() + "/command-line-lookup-journal.csv";
    while (test::readFile(journal).find("owner@mail-2") == std::string::npos && waited.elapsed() < 30000) {
        program.waitForFinished(50);
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 130);
    EXPECT_NE(program.readAllStandardError().indexOf("--resume"), -1);
    const std::vector<std::string> first = linesOf(test::readFile(m_folder / "first.csv"));
    ASSERT_GE(first.size(), 4u);
    ASSERT_LT(first.size(), 31u);

    // Resumed: the rows found before are written again, their hosts not asked again.
    store(settingskey::LookupRdapRequestsPerSecond, 100);
    const std::size_t askedBefore = registryRequests();
    const Outcome resumed = run({"--resume", "-o", arg("all.csv"), arg("hosts.txt")});
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    const std::vector<std::string> all = linesOf(test::readFile(m_folder / "all.csv"));
    EXPECT_EQ(all.size(), 31u);
    for (const std::string& row : first) {
        EXPECT_TRUE(std::binary_search(all.begin() + 1, all.end(), row) || row == Header) << row;
    }
    EXPECT_LE(registryRequests() - askedBefore, 30 - (first.size() - 1));
    EXPECT_FALSE(std::filesystem::exists(journal)) << "a finished run leaves no journal";
}

std::string LookupCommand::lookUpOnATerminal(const std::vector<std::string>& arguments)
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    QProcess program;
    program.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    start(program, arguments);
    program.write("mail-a.com\nmail-b.net\n");
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(60000));
    ::close(slave);
    std::string terminal;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
        terminal.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    EXPECT_EQ(program.exitCode(), 0);
    return terminal;
}

TEST_F(LookupCommand, ShowsOneUpdatingLineOnATerminal)
{
    const std::string terminal = lookUpOnATerminal({"-"});
    // The line starts over in place and is erased before the last word.
    EXPECT_NE(terminal.find("\r0/2  -/s  "), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(" no answer"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("\r\x1b[K"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("ostrevo lookup: 2 hosts, 2 rows\r\n"), std::string::npos) << terminal;
}

TEST_F(LookupCommand, QuietShowsNoLineEvenOnATerminal)
{
    EXPECT_EQ(lookUpOnATerminal({"--quiet", "-"}), "");
}

} // namespace
} // namespace ostrevo
