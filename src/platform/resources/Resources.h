#pragma once
// Resources: reads the game's content folder (levels, config, texts) by relative path.
//
// Paths are relative to the content root ("levels/37" finds levels/37.json); absolute paths
// and ".." are refused, so a path read from a level or a setting cannot leave the folder.
// A missing file is an ordinary answer (nullopt, no log); a malformed JSON file logs one error
// naming the file and the place in it.
//
// The synchronous loads may run on any thread and log from it. The async loads are made on
// the main thread: the read and parse happen on a worker thread, and Poll — called by the
// engine once a frame on the main thread — publishes the result, logs any error and runs the
// completion callback. A request therefore turns done only inside Poll, on the main thread.

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

class ResourceRequest {
public:
    enum class Kind { Text, Json };

    const std::string& path() const { return path_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The file's text (both kinds); nullopt when missing, refused or not read yet.
    const std::optional<std::string>& result() const { return text_; }
    // The parsed document of a Json request; nullopt when missing, malformed or not done.
    const std::optional<nlohmann::json>& json() const { return json_; }
    // Empty, or why the load failed (a missing file is not a failure).
    const std::string& error() const { return error_; }

    ResourceRequest(std::string path, Kind kind) : path_(std::move(path)), kind_(kind) {}

private:
    friend class Resources;

    std::string path_;
    Kind kind_;
    std::atomic<bool> done_{false};
    // Written by Resources::Poll on the main thread before done_ is set.
    std::optional<std::string> text_;
    std::optional<nlohmann::json> json_;
    std::string error_;
};

using ResourceCallback = std::function<void(const ResourceRequest&)>;

class Resources {
public:
    // Default: $QUORREL_CONTENT, else the build's content folder; an empty root restores it.
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    // The file a load of path would read: path itself, else path.json, else path.txt.
    // Empty when none exists or the path is refused.
    static std::filesystem::path Resolve(std::string_view path);

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view path,
                                                          ResourceCallback onDone = {});
    static std::shared_ptr<ResourceRequest> LoadJsonAsync(std::string_view path,
                                                          ResourceCallback onDone = {});

    // Main thread, once a frame: finishes every request whose read is complete (in the order
    // the requests were made) and runs their callbacks. Never waits for a read.
    static void Poll();
    // Requests made and not yet finished by Poll.
    static size_t PendingCount();
};

}  // namespace Quorrel::Platform
