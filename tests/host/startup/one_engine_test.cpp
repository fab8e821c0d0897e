// The program, the application library and the modules it loads share one engine: every piece of
// engine or platform state (a variable: the current loop, a registry, an installed service) that
// any of them refers to binds, at run time, to one object in one library. Read off the dynamic
// linker's own account of the bindings it made, so that it holds whatever way the libraries are
// linked (shared in debug builds, the engine linked into the program in release builds).

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {
namespace {

struct Binding {
  std::string from;
  std::string to;
  std::string symbol;
};

// "binding file A [0] to B [0]: normal symbol `S' [VERSION]"
std::optional<Binding> parseBinding(std::string_view line) {
  constexpr std::string_view head = "binding file ", middle = " to ", tail = ": normal symbol `";
  const auto start = line.find(head);
  if (start == std::string_view::npos) return std::nullopt;
  const auto to = line.find(middle, start);
  const auto symbol = line.find(tail, to);
  const auto end = line.find('\'', symbol + tail.size());
  if (to == std::string_view::npos || symbol == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
  auto object = [](std::string_view text) { return std::string(text.substr(0, text.rfind(" ["))); };
  return Binding{object(line.substr(start + head.size(), to - start - head.size())),
                 object(line.substr(to + middle.size(), symbol - to - middle.size())),
                 std::string(line.substr(symbol + tail.size(), end - symbol - tail.size()))};
}

// Runs `program` with the dynamic linker reporting its bindings; the bindings, once it has ended.
std::vector<Binding> bindingsOf(const QString& program, const QStringList& arguments) {
  QTemporaryDir dir;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_DATA_HOME", dir.filePath("data"));
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  env.insert("LD_DEBUG", "bindings");
  env.insert("LD_DEBUG_OUTPUT", dir.filePath("bindings"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(120000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  std::vector<Binding> bindings;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString())) {
    if (!entry.path().filename().string().starts_with("bindings")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (auto binding = parseBinding(line)) bindings.push_back(std::move(*binding));
  }
  return bindings;
}

// The variables a library defines, as `nm` reports them (typeinfo and vtables, which are compared
// by name, left out).
std::set<std::string> variablesOf(const std::string& object) {
  QProcess nm;
  nm.start("nm", {"-D", "--defined-only", QString::fromStdString(object)});
  EXPECT_TRUE(nm.waitForFinished(60000));
  std::set<std::string> variables;
  for (const QByteArray& raw : nm.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = raw.simplified().split(' ');
    if (fields.size() < 3) continue;
    const std::string type = fields[1].toStdString(), name = fields[2].toStdString();
    if (std::string_view("BbDdGgSsVu").find(type[0]) == std::string_view::npos) continue;
    if (name.starts_with("_ZTI") || name.starts_with("_ZTS") || name.starts_with("_ZTV") || name.starts_with("_ZTT")) continue;
    variables.insert(name);
  }
  return variables;
}

// Whether the library was linked to bind its references to itself (-Bsymbolic): the linker would
// then have resolved them before the dynamic linker could report them.
bool bindsToItself(const std::string& object) {
  QProcess readelf;
  readelf.start("readelf", {"-d", QString::fromStdString(object)});
  EXPECT_TRUE(readelf.waitForFinished(60000));
  return readelf.readAllStandardOutput().contains("SYMBOLIC");
}

bool isEngineOrPlatform(const std::string& symbol) {
  return symbol.find("6engine") != std::string::npos || symbol.find("8platform") != std::string::npos;
}

// Each engine or platform variable bound to by anyone binds to one library; returns the number of
// such variables that `client` (a part of a library's file name) refers to.
int expectOneCopyOfEachVariable(const std::vector<Binding>& bindings, std::string_view client) {
  std::map<std::string, std::set<std::string>> variablesByObject;
  auto isVariable = [&](const Binding& b) {
    auto it = variablesByObject.find(b.to);
    if (it == variablesByObject.end()) it = variablesByObject.emplace(b.to, variablesOf(b.to)).first;
    return it->second.contains(b.symbol);
  };
  std::map<std::string, std::set<std::string>> targets;
  std::set<std::string> clientFiles;
  int seenFromClient = 0;
  for (const auto& binding : bindings) {
    if (!isEngineOrPlatform(binding.symbol) || !isVariable(binding)) continue;
    targets[binding.symbol].insert(binding.to);
    if (binding.from.find(client) == std::string::npos) continue;
    ++seenFromClient;
    clientFiles.insert(binding.from);
  }
  for (const auto& file : clientFiles) EXPECT_FALSE(bindsToItself(file)) << file;
  for (const auto& [symbol, objects] : targets) {
    std::string where;
    for (const auto& object : objects) where += "\n  " + object;
    EXPECT_EQ(objects.size(), 1u) << symbol << " has a copy in each of" << where;
  }
  return seenFromClient;
}

TEST(OneEngine, TheApplicationLibraryBindsToTheProgramsEngine) {
  QTemporaryDir dir;
  const auto bindings = bindingsOf(BF_HOST_PROGRAM, {"--screenshot", dir.filePath("frame.png")});
  ASSERT_FALSE(bindings.empty()) << "the dynamic linker reported no bindings";
  // The library's code is linked in whole in release builds and needs its own library otherwise.
  const std::string app = BF_APP_CODE_LIBRARY;
  EXPECT_GT(expectOneCopyOfEachVariable(bindings, app), 0) << "no engine state seen from " << app;
}

TEST(OneEngine, AModuleLoadedWithItsFirstViewBindsToTheProgramsEngine) {
  // This test program stands in for the host: it links the host and loads the media module with
  // its first player.
  const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
  const auto bindings = bindingsOf(self, {"--gtest_filter=HostStartup.TheMediaLibrariesLoadWithTheFirstPlayerNotAtStart"});
  ASSERT_FALSE(bindings.empty()) << "the dynamic linker reported no bindings";
  const std::string module = BF_MEDIA_CODE_LIBRARY;
  EXPECT_GT(expectOneCopyOfEachVariable(bindings, module), 0) << "no engine state seen from " << module;
}

}  // namespace
}  // namespace host
