/*
 * Runs the HTTP client against servers on the loopback interface: an openssl s_server child with
 * certificates made at suite start, a small plain-HTTP server on a thread, and sockets that stay
 * silent or reply with garbage. A test starts a request, then calls Poll in a loop; the transfer
 * happens in the background and the callback runs inside Poll, on the test's own thread, filling a
 * shared Delivery. The suite brings the HTTPS server up before Http::Init and calls Http::Shutdown
 * before stopping it. Process-wide client settings are put back after each test.
 */
#include "platform/net/Http.h"

#include "support/LoopbackHttpsServer.h"
#include "support/RawReplyServer.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// posix_spawnp takes the child's environment as an argument, and POSIX leaves the declaration of
// this variable to the program.
extern char** environ;

namespace Quorrel::Platform {
namespace {

using Testing::TempFolder;
using namespace std::chrono_literals;

// ---- processes and sockets ---------------------------------------------------------------

pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& output) {
    // The actions run in the child in the order added, so descriptor 1 must be opened before it is
    // duplicated onto 2; that way errors land in the same file. Append mode lets several runs
    // share one log, and /dev/null as input keeps a child from waiting at a prompt.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The pointers borrow from args, which outlives the call, and the strings are not modified,
    // which makes the const_cast acceptable. args must hold at least the program name, as argv[0]
    // is what gets looked up on PATH.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Failure is reported through the return value, and pid may then hold anything, so it is set
    // back to -1. On success the caller owns the child and has to wait for it.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool RunToSuccess(const std::vector<std::string>& args, const std::filesystem::path& output) {
    const pid_t pid = Spawn(args, output);
    int status = 0;
    // The pid test must come first: waitpid with -1 would wait for any child of this process. A
    // child killed by a signal counts as failure too, since WIFEXITED is then false.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Quorrel::Testing::ListenOnLoopback;
using Quorrel::Testing::LoopbackAccepts;
using Quorrel::Testing::UnusedLoopbackPort;

// A plain-HTTP server on a thread that answers every request with one fixed reply and keeps
// what it was sent, for checking how requests are formed.
class TinyHttpServer {
public:
    TinyHttpServer(int status, std::string body) : status_(status), body_(std::move(body)) {
        // The socket and port are set before the thread starts, so Serve can read listenFd_
        // without a lock. It is not changed while the thread runs.
        listenFd_ = ListenOnLoopback(&port_);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread's lambda holds this, so a copied server would have no thread of its own to answer
    // for it.
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;
    ~TinyHttpServer() {
        // Stop, join, close, in that order: closing the socket while Serve still polls it could
        // leave the thread using a descriptor number that has since been given to something else.
        stop_ = true;
        thread_.join();
        if (listenFd_ >= 0) close(listenFd_);
    }

    int port() const { return port_; }
    std::vector<std::string> Requests() const {
        // Returns a copy made under the lock, because the server thread may append while the test
        // looks at the result.
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_ && listenFd_ >= 0) {
            pollfd waiting{listenFd_, POLLIN, 0};
            // The 20 ms limit is what lets an idle server notice stop_; a blocking accept would
            // leave the destructor stuck in join.
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request = ReadRequest(client);
            {
                // Stored before the reply is sent, so a test that has received its response is
                // sure to find the request here.
                std::lock_guard lock(mutex_);
                requests_.push_back(std::move(request));
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Reply\r\nContent-Length: " +
                                      std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)!write(client, reply.data(), reply.size());
            close(client);
        }
    }

    std::string ReadRequest(int client) {
        std::string data;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Reads until the blank line and then as many body bytes as the header announces. If
            // the headers end at offset 120 and announce 16 bytes, 120 + 4 + 16 = 140 bytes
            // complete the request. The name is matched with exact case, and its 16 characters,
            // space included, are skipped to reach the number. Without the header the length is 0
            // and reading ends at the blank line.
            const size_t headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                size_t length = 0;
                const size_t at = data.find("Content-Length: ");
                if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 16));
                if (data.size() >= headerEnd + 4 + length) break;
            }
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0) continue;
            const ssize_t got = read(client, buffer, sizeof(buffer));
            // A closed or failed connection ends the read early, and the caller gets whatever had
            // arrived. The same holds when the 5 second deadline passes.
            if (got <= 0) break;
            data.append(buffer, static_cast<size_t>(got));
        }
        return data;
    }

    int status_;
    std::string body_;
    int listenFd_ = -1;
    int port_ = 0;
    // Written by the destructor's thread and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// ---- the fixture: a loopback HTTPS server with a certificate made here -------------------

struct Delivery {
    // A count and not a flag, so a callback that runs twice is caught. No locking is needed as
    // long as callbacks run only inside Poll on the thread that reads these fields.
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;
};

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const auto log = temp->path() / "openssl.log";
        const auto makeCert = [&](const std::string& name) {
            return RunToSuccess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                 "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                                 "-subj", "/CN=quorrel-test-" + name, "-addext",
                                 "subjectAltName=IP:127.0.0.1", "-keyout",
                                 (temp->path() / (name + ".key")).string(), "-out",
                                 (temp->path() / (name + ".pem")).string()},
                                log);
        };
        if (!makeCert("server") || !makeCert("other")) {
            // Kept as text so that SetUp can fail each test with openssl's own output instead of
            // leaving a string of puzzling connection errors.
            setupError = "openssl could not make the test certificates:\n" + Testing::ReadFile(log);
            return;
        }
        httpsPort = UnusedLoopbackPort();
        serverPid = Spawn({"openssl", "s_server", "-accept", std::to_string(httpsPort), "-cert",
                           (temp->path() / "server.pem").string(), "-key",
                           (temp->path() / "server.key").string(), "-www"},
                          temp->path() / "s_server.log");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (serverPid > 0 && !LoopbackAccepts(httpsPort) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // Notices a server that exits at once, for example because the port was taken, without
            // using up the 10 seconds. The child has been reaped by then, so its pid is cleared to
            // keep the suite's teardown from signalling a number that may belong to another
            // process.
            if (waitpid(serverPid, &status, WNOHANG) == serverPid) {
                serverPid = -1;
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        if (serverPid <= 0 || !LoopbackAccepts(httpsPort)) {
            setupError = "openssl s_server did not start:\n" + Testing::ReadFile(temp->path() / "s_server.log");
        }
        Http::Init();
    }

    static void TearDownTestSuite() {
        // Client first, so no transfer is running when the server goes. The server is then waited
        // for, leaving no zombie, and the folder with its key and log is deleted last.
        Http::Shutdown();
        if (serverPid > 0) {
            kill(serverPid, SIGTERM);
            waitpid(serverPid, nullptr, 0);
            serverPid = -1;
        }
        delete temp;
        temp = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(setupError.empty()) << setupError; }
    void TearDown() override {
        // Both settings apply to the whole process. A CA file left behind would make the "system
        // roots only" case trust the test server, and a 100 byte limit would fail ordinary
        // replies. The limit goes back to 8 MiB.
        Http::SetCaFile("");
        Http::SetMaxBodyBytes(size_t{8} << 20);
    }

    static std::string HttpsUrl(const std::string& host = "127.0.0.1") {
        return "https://" + host + ":" + std::to_string(httpsPort) + "/";
    }
    static std::string ServerCa() { return (temp->path() / "server.pem").string(); }
    static std::string OtherCa() { return (temp->path() / "other.pem").string(); }

    static HttpCallback Into(const std::shared_ptr<Delivery>& delivery) {
        // The callback shares ownership of the delivery, so a late call after the test has given
        // up still writes to live memory.
        return [delivery](const HttpResponse& response) {
            ++delivery->calls;
            delivery->response = response;
            delivery->thread = std::this_thread::get_id();
        };
    }

    // The engine's frame loop in miniature: Poll, then a short frame, until delivered.
    // Returns how many Polls came back while the request was still out.
    static int PollUntilDelivered(const Delivery& delivery) {
        int pollsWhilePending = 0;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // Gives up after 30 seconds and returns normally, so callers have to check calls
        // themselves before they trust the response.
        while (delivery.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            Http::Poll();
            if (delivery.calls == 0) ++pollsWhilePending;
            std::this_thread::sleep_for(5ms);
        }
        return pollsWhilePending;
    }

    static HttpResponse Fetch(const std::string& url, const HttpOptions& options = {}) {
        auto delivery = std::make_shared<Delivery>();
        Http::Get(url, Into(delivery), options);
        PollUntilDelivered(*delivery);
        // If nothing arrived, this records a failure but does not stop the test, and the caller
        // receives a default-constructed response.
        EXPECT_EQ(delivery->calls, 1) << url;
        return delivery->response;
    }

    // Static because googletest builds a new fixture object for each test, while the certificates
    // and the server are made once for the suite.
    static inline TempFolder* temp = nullptr;
    static inline std::string setupError;
    static inline int httpsPort = 0;
    static inline pid_t serverPid = -1;
};

TEST_F(HttpTest, GetTrustingTheTestCaSucceedsAndCallsBackOnTheMainThread) {
    auto delivery = std::make_shared<Delivery>();
    HttpOptions options;
    options.caFile = ServerCa();
    Http::Get(HttpsUrl(), Into(delivery), options);
    // Checked before any Poll: the request still counts as pending even if the background transfer
    // has already finished, because nothing has been delivered yet.
    EXPECT_EQ(Http::PendingCount(), 1u);
    PollUntilDelivered(*delivery);

    ASSERT_EQ(delivery->calls, 1);
    EXPECT_TRUE(delivery->response.ok) << delivery->response.error;
    EXPECT_EQ(delivery->response.status, 200);
    EXPECT_NE(delivery->response.body.find("s_server"), std::string::npos);
    EXPECT_TRUE(delivery->response.error.empty());
    EXPECT_EQ(delivery->thread, std::this_thread::get_id());
    EXPECT_EQ(Http::PendingCount(), 0u);

    // One more Poll after delivery must not run the callback a second time.
    Http::Poll();
    EXPECT_EQ(delivery->calls, 1);
}

TEST_F(HttpTest, ProcessWideCaFileAppliesWhenARequestNamesNone) {
    Http::SetCaFile(ServerCa());
    const HttpResponse response = Fetch(HttpsUrl());
    EXPECT_TRUE(response.ok) << response.error;
}

TEST_F(HttpTest, UntrustedOrUnreachableServersFail) {
    // In the third case the certificate is trusted and only the address is wrong, which shows that
    // the name is checked apart from the chain. No HTTP reply is received in these cases, so
    // status stays 0 and the error text tells the causes apart.
    const struct {
        const char* name;
        std::string url;
        std::string caFile;
        const char* errorHas;
    } cases[] = {
        {"system roots only", HttpsUrl(), "", "certificate"},
        {"another certificate as CA", HttpsUrl(), OtherCa(), "certificate"},
        {"name not in the certificate", HttpsUrl("127.0.0.2"), ServerCa(), "certificate"},
        {"nothing listening", "https://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/", ServerCa(),
         "connect"},
    };
    for (const auto& c : cases) {
        HttpOptions options;
        options.caFile = c.caFile;
        const HttpResponse response = Fetch(c.url, options);
        EXPECT_FALSE(response.ok) << c.name;
        EXPECT_EQ(response.status, 0) << c.name;
        EXPECT_NE(response.error.find(c.errorHas), std::string::npos) << c.name << ": " << response.error;
    }
}

TEST_F(HttpTest, SilentServerTimesOutWhilePollKeepsReturning) {
    int port = 0;
    const int listener = ListenOnLoopback(&port);  // the kernel completes the handshake; no one answers
    ASSERT_GE(listener, 0);
    auto delivery = std::make_shared<Delivery>();
    HttpOptions options;
    options.timeoutMs = 500;
    options.caFile = ServerCa();
    Http::Get("https://127.0.0.1:" + std::to_string(port) + "/", Into(delivery), options);

    const int pollsWhilePending = PollUntilDelivered(*delivery);
    // Closed only after the wait. Closing it earlier would reset the connection, and the request
    // would fail for that reason instead of timing out.
    close(listener);
    ASSERT_EQ(delivery->calls, 1);
    EXPECT_FALSE(delivery->response.ok);
    EXPECT_NE(delivery->response.error.find("Timeout"), std::string::npos) << delivery->response.error;
    // With 5 ms between calls, 500 ms leaves room for up to about 100 polls. A Poll that blocked
    // until the request ended would give 0.
    EXPECT_GT(pollsWhilePending, 5);
}

TEST_F(HttpTest, CancelledRequestNeverCallsBackAndTheWorkerMovesOn) {
    int port = 0;
    const int listener = ListenOnLoopback(&port);
    ASSERT_GE(listener, 0);
    auto cancelled = std::make_shared<Delivery>();
    auto queued = std::make_shared<Delivery>();
    HttpOptions slow;
    // Longer than the 30 seconds PollUntilDelivered allows, so the later Fetch can succeed only if
    // Cancel really frees the worker and does not leave it to the timeout.
    slow.timeoutMs = 60000;
    const RequestId inFlight = Http::Get("https://127.0.0.1:" + std::to_string(port) + "/", Into(cancelled), slow);
    const RequestId waiting = Http::Get(HttpsUrl(), Into(queued));
    std::this_thread::sleep_for(100ms);  // let the first request reach the silent server

    EXPECT_TRUE(Http::Cancel(inFlight));
    EXPECT_TRUE(Http::Cancel(waiting));
    // A second cancel of the same id returns false because the request is no longer pending.
    EXPECT_FALSE(Http::Cancel(waiting));
    EXPECT_EQ(Http::PendingCount(), 0u);

    HttpOptions options;
    options.caFile = ServerCa();
    // Doubles as the check on the cancelled requests: its Polls would also deliver any callback
    // still left over from them.
    const HttpResponse next = Fetch(HttpsUrl(), options);
    close(listener);
    EXPECT_TRUE(next.ok) << next.error;
    EXPECT_EQ(cancelled->calls, 0);
    EXPECT_EQ(queued->calls, 0);
}

TEST_F(HttpTest, OversizedBodyFails) {
    // The status page that s_server returns is longer than this, so a normal, successful reply
    // runs into the limit.
    Http::SetMaxBodyBytes(100);
    HttpOptions options;
    options.caFile = ServerCa();
    const HttpResponse response = Fetch(HttpsUrl(), options);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("larger than 100 bytes"), std::string::npos) << response.error;
}

TEST_F(HttpTest, PostSendsBodyAndTypeAndOnlyA2xxIsOk) {
    const struct {
        int status;
        bool ok;
    } cases[] = {{201, true}, {204, true}, {302, false}, {404, false}, {500, false}};
    for (const auto& c : cases) {
        // A new server for each status keeps the request list to a single entry. A 204 reply may
        // not carry content, hence the empty body.
        TinyHttpServer server(c.status, c.status == 204 ? "" : "reply body");
        auto delivery = std::make_shared<Delivery>();
        Http::Post("http://127.0.0.1:" + std::to_string(server.port()) + "/feedback",
                   R"({"text":"hello"})", "application/json", Into(delivery));
        PollUntilDelivered(*delivery);

        ASSERT_EQ(delivery->calls, 1) << c.status;
        EXPECT_EQ(delivery->response.ok, c.ok) << c.status;
        EXPECT_EQ(delivery->response.status, c.status);
        EXPECT_EQ(delivery->response.error.empty(), c.ok) << delivery->response.error;
        // A reply outside 2xx is a failure with an error text, yet its status and body are still
        // handed over, so callers can read what the server said.
        if (c.status != 204) {
            EXPECT_EQ(delivery->response.body, "reply body");
        }

        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests that the request
        // begins with the right method, path and version.
        EXPECT_EQ(requests[0].rfind("POST /feedback HTTP/1.1\r\n", 0), 0u) << requests[0];
        // The line breaks on both sides make sure the whole header line matches, not part of
        // another one.
        EXPECT_NE(requests[0].find("\r\nContent-Type: application/json\r\n"), std::string::npos);
        EXPECT_NE(requests[0].find("\r\n\r\n{\"text\":\"hello\"}"), std::string::npos) << requests[0];
    }
}

TEST_F(HttpTest, BadInputFailsWithoutReachingTheNetwork) {
    TinyHttpServer server(200, "should not be asked");
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const struct {
        const char* name;
        std::string url;
        std::string contentType;
    } cases[] = {
        {"header injection in the type", base + "/", "text/plain\r\nX-Evil: 1"},
        {"space in the URL", base + "/a b", "text/plain"},
        {"empty URL", "", "text/plain"},
        {"file URL", "file:///etc/passwd", "text/plain"},
    };
    for (const auto& c : cases) {
        // Bad input is reported through the callback like any other failure, so a caller needs
        // only one error path.
        auto delivery = std::make_shared<Delivery>();
        Http::Post(c.url, "x", c.contentType, Into(delivery));
        PollUntilDelivered(*delivery);
        ASSERT_EQ(delivery->calls, 1) << c.name;
        EXPECT_FALSE(delivery->response.ok) << c.name;
        EXPECT_FALSE(delivery->response.error.empty()) << c.name;
        EXPECT_TRUE(delivery->response.body.empty()) << c.name;
    }
    // The first two cases are aimed at this live server, so an empty list shows they were turned
    // down before anything was sent. A line break in the type, for one, would have added a header
    // of the caller's choosing.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, CallbackMayMakeTheNextRequest) {
    HttpOptions options;
    options.caFile = ServerCa();
    auto second = std::make_shared<Delivery>();
    auto first = std::make_shared<Delivery>();
    // This runs inside Poll, so Get must accept a request while a delivery is under way. options
    // and second are captured by reference and stay valid because both waits happen in this scope.
    Http::Get(HttpsUrl(), [&, first](const HttpResponse& response) {
        ++first->calls;
        Http::Get(HttpsUrl(), Into(second), options);
    }, options);
    // The order matters: the second request does not exist until the Poll that delivers the first
    // one.
    PollUntilDelivered(*first);
    PollUntilDelivered(*second);
    EXPECT_EQ(first->calls, 1);
    ASSERT_EQ(second->calls, 1);
    EXPECT_TRUE(second->response.ok) << second->response.error;
}

TEST_F(HttpTest, AMalformedReplyFailsItsRequestAndTheNextRequestsStillWork) {
    // 11 bytes that left a kept libcurl 7.88 handle reading freed memory on its next request.
    Quorrel::Testing::RawReplyServer broken("HTTP/20\n :\n");
    TinyHttpServer fine(200, "fine");
    ASSERT_TRUE(broken.ok());
    const std::string fineUrl = "http://127.0.0.1:" + std::to_string(fine.port()) + "/";
    // Each round sends two requests to the broken server and then one to the good one, so a bad
    // reply is followed both by another bad one and by a normal transfer. The total of 6 below
    // also shows that a failed request is not retried.
    for (int round = 0; round < 3; ++round) {
        const HttpResponse bad = Fetch(broken.Url());
        EXPECT_FALSE(bad.ok);
        EXPECT_FALSE(bad.error.empty());
        const HttpResponse again = Fetch(broken.Url());
        EXPECT_FALSE(again.ok);
        const HttpResponse good = Fetch(fineUrl);
        EXPECT_TRUE(good.ok) << good.error;
        EXPECT_EQ(good.body, "fine");
    }
    EXPECT_EQ(broken.requests(), 6);
}

TEST_F(HttpTest, ShutdownDropsUndeliveredRequestsAndHttpWorksAgainAfterInit) {
    auto dropped = std::make_shared<Delivery>();
    HttpOptions options;
    options.caFile = ServerCa();
    Http::Get(HttpsUrl(), Into(dropped), options);
    // Called with no Poll in between, so the request cannot have been delivered, whatever stage
    // the transfer has reached. Its callback is dropped, not called with an error.
    Http::Shutdown();
    EXPECT_EQ(Http::PendingCount(), 0u);
    Http::Poll();
    EXPECT_EQ(dropped->calls, 0);

    // Needed by later tests as well as by the Fetch below, since the suite itself calls Init only
    // once.
    Http::Init();
    EXPECT_TRUE(Fetch(HttpsUrl(), options).ok);
}

}  // namespace
}  // namespace Quorrel::Platform
