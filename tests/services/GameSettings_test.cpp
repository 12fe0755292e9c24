/*
 * Checks how settings are built from a JSON document and a set of variables that can override
 * single fields, and what error text comes back when a field or a file is unusable. Tests of the
 * field rules hand FromJson a document in memory; tests of reading and parsing write a real file
 * below a temporary content root and call Load. Variables come in as a function from a name to an
 * optional string, so a fixed map can stand in for the process environment. The result pairs
 * optional settings with an error, so the tests assert which of the two they got before looking
 * further.
 */
#include "services/GameSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/device/DebugLog.h"
#include "platform/resources/Resources.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every field here passes its check, so a test can spoil or remove one and know that the error
// comes from that field. It returns a fresh document, which the caller may edit freely. The `$` in
// the notification class keeps nested Java class names among the accepted forms.
json GoodSettings() {
  return {
      {"feedback_endpoint", "https://feedback.example.org"},
      {"product_id", "0123456789abcdef01234567"},
      {"connectivity_page", "https://example.org/generate_204"},
      {"application_id", "com.example.game"},
      {"host_activity_class", "com.example.game.MainActivity"},
      {"helper_class", "com.example.Helper"},
      {"vibrate_helper_class", "com.example.Vibrate"},
      {"toast_class", "com.example.Toast"},
      {"notification_class", "com.example.Notify$Inner"},
  };
}

// The map is moved into the lambda, so the returned function owns its data and stays valid after
// the argument is gone. A name that is not in the map gives nullopt, meaning "not set", which
// differs from a variable set to an empty string.
GameSettings::Environment Variables(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// Tests that pass this do not depend on variables that happen to be set in the shell running them.
const GameSettings::Environment kNoVariables = Variables({});

TEST(GameSettings, TheShippedFileLoadsWithTheHostClassNames) {
  // QUORREL_CONTENT points at the source tree's content folder.
  const GameSettingsLoad loaded = GameSettings::Load(kNoVariables);
  ASSERT_TRUE(loaded.settings) << loaded.error;
  EXPECT_EQ(loaded.settings->helperClass, "com.ferrowind.VantorHelper");
  EXPECT_EQ(loaded.settings->vibrateHelperClass, "com.lostrada.vantor.VibrateHelper");
  EXPECT_EQ(loaded.settings->toastClass, "com.lostrada.vantor.ToastTool");
  EXPECT_EQ(loaded.settings->notificationClass, "com.lostrada.vantor.NotificationHelper");
  EXPECT_EQ(loaded.settings->connectivityPage.rfind("https://", 0), 0u);
}

// Covers four outcomes: a variable replaces a value (product_id), fills in a missing one
// (toast_class), loses its trailing slash (feedback_endpoint), and a field without a variable
// keeps the file's value (application_id).
TEST(GameSettings, EnvironmentVariablesOverrideTheFile) {
  EXPECT_EQ(GameSettings::EnvironmentName("host_activity_class"), "QUORREL_HOST_ACTIVITY_CLASS");
  json doc = GoodSettings();
  doc.erase("toast_class");  // a variable stands in for a field the file lacks
  const GameSettingsLoad loaded =
      GameSettings::FromJson(doc, "settings.json",
                             Variables({{"QUORREL_PRODUCT_ID", "ffffffffffffffffffffffff"},
                                        {"QUORREL_TOAST_CLASS", "org.other.Toast"},
                                        {"QUORREL_FEEDBACK_ENDPOINT", "https://staging.example.org/"}}));
  ASSERT_TRUE(loaded.settings) << loaded.error;
  EXPECT_EQ(loaded.settings->productId, "ffffffffffffffffffffffff");
  EXPECT_EQ(loaded.settings->toastClass, "org.other.Toast");
  EXPECT_EQ(loaded.settings->feedbackEndpoint, "https://staging.example.org") << "no trailing slash";
  EXPECT_EQ(loaded.settings->applicationId, "com.example.game");
}

TEST(GameSettings, ABadFieldStopsWithOneLineNamingTheFileAndTheField) {
  struct Case {
    const char* field;
    json value;  // null: the field is removed
    const char* says;
  };
  const std::vector<Case> cases = {
      {"connectivity_page", nullptr, "field \"connectivity_page\" is missing (or set QUORREL_CONNECTIVITY_PAGE)"},
      {"product_id", 12, "field \"product_id\" must be a string"},
      {"connectivity_page", "http://example.org/204", "must be an https:// URL"},
      {"feedback_endpoint", "https://", "must be an https:// URL"},
      {"feedback_endpoint", "https://user@evil.example", "must be an https:// URL"},
      {"feedback_endpoint", "https://example.org/a b", "must be an https:// URL"},
      {"product_id", "0123456789ABCDEF01234567", "must be 24 lowercase hexadecimal digits"},
      {"product_id", "0123456789abcdef", "must be 24 lowercase hexadecimal digits"},
      {"application_id", "game", "must be a package name"},
      {"application_id", "com.game&id=other", "must be a package name"},
      {"helper_class", "com.example.Helper; rm", "must be a full Java class name"},
      {"helper_class", "com..Helper", "must be a full Java class name"},
      {"host_activity_class", "", "must be a full Java class name"},
  };
  for (const Case& c : cases) {
    // dump() writes strings with their quotes, so an empty value is still visible in the trace of
    // a failing case.
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    json doc = GoodSettings();
    // Storing the null would leave the field present with the wrong type. Only erasing it reaches
    // the "is missing" message.
    if (c.value.is_null()) doc.erase(c.field);
    else doc[c.field] = c.value;
    const GameSettingsLoad loaded = GameSettings::FromJson(doc, "/content/config/settings.json", kNoVariables);
    // A bad value that gets accepted ends the whole test here; the EXPECT checks below let the
    // remaining cases run.
    ASSERT_FALSE(loaded.settings);
    EXPECT_EQ(loaded.error.rfind("settings file /content/config/settings.json: field \"", 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(GameSettings, ABadVariableIsNamedAsTheSource) {
  // The document itself is valid, so this also shows that a bad override is an error and does not
  // fall back to the file's value.
  const GameSettingsLoad loaded =
      GameSettings::FromJson(GoodSettings(), "settings.json", Variables({{"QUORREL_CONNECTIVITY_PAGE", "ftp://x"}}));
  ASSERT_FALSE(loaded.settings);
  EXPECT_EQ(loaded.error,
            "environment variable QUORREL_CONNECTIVITY_PAGE (overriding \"connectivity_page\" of settings.json) "
            "must be an https:// URL with a host and no spaces, got \"ftp://x\"");
}

// Gives Load a content root of its own. That root and the quiet flag are shared by the whole
// process, so TearDown has to put both back for the tests that follow.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the path, which is why leftovers are removed before the folder is created.
    root = fs::temp_directory_path() / ("quorrel-settings-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "config");
    Platform::Resources::SetContentRoot(root);
    Platform::Debug::SetQuiet(true);
  }
  void TearDown() override {
    Platform::Debug::SetQuiet(false);
    // The root is cleared before the folder is deleted, so it is not left pointing at a folder
    // that no longer exists.
    Platform::Resources::SetContentRoot({});
    fs::remove_all(root);
  }
  // The stream is a temporary, destroyed at the end of the statement; that flushes and closes the
  // file before Load opens it. The config folder must already exist, as opening a stream does not
  // create it.
  void Write(const std::string& text) { std::ofstream(root / "config/settings.json") << text; }

  fs::path root;
};

TEST_F(SettingsFileTest, AMissingFileIsNamed) {
  const GameSettingsLoad loaded = GameSettings::Load(kNoVariables);
  ASSERT_FALSE(loaded.settings);
  EXPECT_NE(loaded.error.find((root / "config/settings.json").string() + " is missing"), std::string::npos)
      << loaded.error;
}

TEST_F(SettingsFileTest, MalformedJsonIsNamedWithThePlace) {
  Write("{\n  \"product_id\": \"0123\",\n  oops\n}\n");
  const GameSettingsLoad loaded = GameSettings::Load(kNoVariables);
  ASSERT_FALSE(loaded.settings);
  EXPECT_NE(loaded.error.find("settings.json: line 3 column 3: invalid JSON"), std::string::npos) << loaded.error;
}

TEST_F(SettingsFileTest, ANumberTooLargeForADoubleIsAnErrorLineNotAnAbort) {
  // 1e400 lies beyond the largest double, about 1.8e308. The number begins at column 17: two
  // spaces, twelve characters of quoted key, the colon and one space come before it.
  Write("{\n  \"product_id\": 1e400\n}\n");
  const GameSettingsLoad loaded = GameSettings::Load(kNoVariables);
  ASSERT_FALSE(loaded.settings);
  EXPECT_NE(loaded.error.find("settings.json: line 2 column 17: invalid JSON: number overflow"), std::string::npos)
      << loaded.error;
}

TEST_F(SettingsFileTest, AFileThatIsNotAnObjectIsRefused) {
  // This is well-formed JSON, so parsing succeeds and it is the check on the top-level type that
  // must refuse it.
  Write("[1, 2]");
  const GameSettingsLoad loaded = GameSettings::Load(kNoVariables);
  ASSERT_FALSE(loaded.settings);
  EXPECT_NE(loaded.error.find("top level must be a JSON object"), std::string::npos) << loaded.error;
}

TEST_F(SettingsFileTest, TheProcessEnvironmentIsReadByDefault) {
  Write(GoodSettings().dump());
  ASSERT_EQ(setenv("QUORREL_APPLICATION_ID", "org.from.environment", 1), 0);
  const GameSettingsLoad loaded = GameSettings::Load();
  // Unset before the first assertion: a failing ASSERT returns at once and would leave the
  // variable set for later tests.
  unsetenv("QUORREL_APPLICATION_ID");
  ASSERT_TRUE(loaded.settings) << loaded.error;
  EXPECT_EQ(loaded.settings->applicationId, "org.from.environment");
}

}  // namespace
}  // namespace Quorrel
