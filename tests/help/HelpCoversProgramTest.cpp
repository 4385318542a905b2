// The help's sources against the program: every command of the menus and every
// shortcut, every dialog, every rule of the checks and every ppj subcommand has its
// place in the help, and every link and picture of the help leads somewhere. What the
// program has is read from its resources, its rule table and ppj's own help, so that
// a new command, dialog or rule without its help fails here.

#include "plugin/Lint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// All paths are taken from the source tree named by VARNEX_SOURCE_DIR, not from the working
// directory.
const std::filesystem::path kSource = VARNEX_SOURCE_DIR;
const std::filesystem::path kHelp = kSource / "help";

// Binary mode keeps "\r\n" line ends, which the patterns below allow for. EXPECT rather than
// ASSERT records a missing file and returns empty text, so the calling test goes on.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each match's groups, copied: the text may be a temporary.
std::vector<std::vector<std::string>> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::vector<std::string>> matches;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
       ++match)
    matches.emplace_back(match->begin(), match->end());
  return matches;
}

// The text a reader sees: tags dropped, the entities the pages use replaced.
std::string Visible(std::string html) {
  // Tags are dropped before entities are decoded, so an encoded "&lt;" in the text is never taken
  // for the start of a tag.
  html = std::regex_replace(html, std::regex("<[^>]*>"), "");
  for (const auto& [entity, character] : std::map<std::string, std::string>{
           {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    html = std::regex_replace(html, std::regex(entity), character);
  return html;
}

// The pages and other files that the help project compiles into the help file.
std::vector<std::string> ProjectFiles() {
  const std::string project = ReadFile(kHelp / "Zentrel.hhp");
  std::vector<std::string> files;
  // A match is a line holding no '=' or '[' that ends in .htm or .css. This skips option lines
  // such as "key=value" and section headers. The lookahead leaves the following newline
  // unconsumed, so the next line can match too. For example, "\nvarnex_commands.htm\r\n" gives
  // "varnex_commands.htm".
  for (const auto& match : Matches(project, std::regex(R"(\n([^=\r\n\[]+\.(htm|css))\r?(?=\n|$))")))
    files.push_back(match[1]);
  return files;
}

// A page's sections by their level-2 headings: the heading's text and what follows up
// to the next one.
std::map<std::string, std::string> Sections(const std::string& page) {
  std::map<std::string, std::string> sections;
  // The lazy [\s\S]*? crosses line breaks but stops at the first "</h2>", so each heading takes
  // only its own text.
  const std::regex heading(R"(<h2>([\s\S]*?)</h2>)");
  const std::vector<std::smatch> headings(std::sregex_iterator(page.begin(), page.end(), heading),
                                          std::sregex_iterator());
  for (std::size_t i = 0; i < headings.size(); ++i) {
    // The last heading has no successor, so its section runs to the end of the page; substr takes
    // npos as "the rest".
    const auto end = i + 1 < headings.size() ? headings[i + 1].position() : std::string::npos;
    const auto start = headings[i].position() + headings[i].length();
    // A section is keyed by its heading's visible text, so tags or entities inside the heading do
    // not affect lookup. A repeated heading overwrites the earlier section.
    sections[Visible(headings[i][1])] = page.substr(start, end == std::string::npos ? end : end - start);
  }
  return sections;
}

std::set<std::string> Anchors(const std::string& page) {
  std::set<std::string> anchors;
  // Only anchors written exactly as `<a name="...">` are found.
  for (const auto& match : Matches(page, std::regex(R"re(<a name="([^"]+)")re")))
    anchors.insert(match[1]);
  return anchors;
}

// "&Remove Item\tDel" as the help names it: "Remove Item".
std::string CommandName(const std::string& menuText) {
  // "\\t" here is a backslash and a 't', the escape as the .rc file spells it, not a tab
  // character. Without it, find gives npos and the whole text is kept. Every '&' is removed.
  return std::regex_replace(menuText.substr(0, menuText.find("\\t")), std::regex("&"), "");
}

// An accelerator's key as the help writes it: "Ctrl+Ins", "Shift+Del", "F5".
std::string KeyName(const std::string& key, const std::string& flags) {
  static const std::map<std::string, std::string> kKeys = {
      {"VK_INSERT", "Ins"}, {"VK_DELETE", "Del"}, {"VK_UP", "Up"}, {"VK_DOWN", "Down"}};
  std::string name;
  // The prefixes always come out in the order Ctrl, Shift, Alt, whatever order the flags have in
  // the resource.
  if (flags.find("CONTROL") != std::string::npos) name += "Ctrl+";
  if (flags.find("SHIFT") != std::string::npos) name += "Shift+";
  if (flags.find("ALT") != std::string::npos) name += "Alt+";
  // A quoted key such as "\"A\"" loses its quotes and gives "A".
  if (key.front() == '"') return name + key.substr(1, key.size() - 2);
  const auto known = kKeys.find(key);
  return name + (known != kKeys.end() ? known->second : key.substr(3)); // VK_F5 -> F5
}

TEST(Help, NamesEveryCommandOfTheMenusWithWhereItIsAndEveryShortcut) {
  const std::string resources = ReadFile(kSource / "res" / "varnex.rc");
  const auto sections = Sections(ReadFile(kHelp / "varnex_commands.htm"));
  std::map<std::string, std::string> commandById;
  // Separators have no quoted text, so they never match. commandById maps each menu id to its name
  // for the shortcut check below.
  for (const auto& item : Matches(resources, std::regex(R"re(MENUITEM "([^"]+)", (\w+))re"))) {
    const std::string name = CommandName(item[1]);
    commandById[item[2]] = name;
    const auto section = sections.find(name);
    if (section == sections.end()) {
      ADD_FAILURE() << "varnex_commands.htm has no <h2> for the command \"" << name << "\"";
      continue;
    }
    // The search is case-sensitive, so the section must say "menu" or "toolbar" in lower case.
    EXPECT_TRUE(std::regex_search(Visible(section->second), std::regex("menu|toolbar")))
        << "the help does not say where \"" << name << "\" is";
  }
  // The shortcut table is read from the first "ACCELERATORS" up to the first line starting with
  // "END" after it.
  const std::string table = resources.substr(resources.find("ACCELERATORS"));
  // The groups are the key (a quoted character or a VK_ name), the command id, and the rest of the
  // line, which holds the modifier flags.
  const std::regex accelerator(R"(\n\s*("\w"|VK_\w+), (\w+), VIRTKEY([^\n]*))");
  for (const auto& entry : Matches(table.substr(0, table.find("\nEND")), accelerator)) {
    const auto command = commandById.find(entry[2]);
    ASSERT_NE(command, commandById.end()) << "the shortcut for " << entry[2] << " is in no menu";
    const std::string key = KeyName(entry[1], entry[3]);
    // A command without a section has already been reported by the menu loop above.
    if (!sections.contains(command->second)) continue; // said above
    EXPECT_NE(Visible(sections.at(command->second)).find(key), std::string::npos)
        << "the help on \"" << command->second << "\" does not name its shortcut " << key;
  }
}

TEST(Help, NamesEveryDialogByItsCaption) {
  std::string help;
  // The visible text of every compiled page, joined into one string, is searched for each caption.
  for (const std::string& file : ProjectFiles()) help += Visible(ReadFile(kHelp / file));
  int dialogs = 0;
  const std::regex captionLine(R"re(\nCAPTION "([^"]+)")re");
  // The program's folders hold its dialogs' resources, one file each.
  for (const auto& folder : std::filesystem::directory_iterator(kSource)) {
    const std::string name = folder.path().filename().string();
    // Only top-level folders of the source tree are scanned, leaving out hidden ones, "build" and
    // "tests", and only their own .rc files.
    if (!folder.is_directory() || name.starts_with(".") || name == "build" || name == "tests") continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".rc") continue;
      for (const auto& caption : Matches(ReadFile(entry.path()), captionLine)) {
        ++dialogs;
        EXPECT_NE(help.find(caption[1]), std::string::npos)
            << "no page of the help names the dialog \"" << caption[1] << "\" (" << entry.path().filename()
            << ")";
      }
    }
  }
  // This floor makes the test fail when the scan finds too few captions, for example none, instead
  // of passing with nothing checked.
  EXPECT_GE(dialogs, 13) << "the dialogs' resources were not found";
}

TEST(Help, HasAnEntryForEveryRuleOfTheChecks) {
  const std::set<std::string> anchors = Anchors(ReadFile(kHelp / "varnex_checks.htm"));
  for (const plugin::LintRule& rule : plugin::LintRules())
    EXPECT_TRUE(anchors.contains(rule.Id)) << "varnex_checks.htm has no entry <a name=\"" << rule.Id << "\">";
}

TEST(Help, HasASectionForEveryPpjSubcommand) {
  // The unique_ptr's deleter is pclose, so the pipe is closed even when an assertion returns
  // early.
  std::unique_ptr<FILE, int (*)(FILE*)> ppj(popen(VARNEX_PPJ " --help", "r"), pclose);
  ASSERT_TRUE(ppj);
  std::string usage;
  // A line longer than the buffer arrives in several reads and is joined back together here.
  for (char buffer[4096]; std::fgets(buffer, sizeof buffer, ppj.get()) != nullptr;) usage += buffer;
  const auto sections = Sections(ReadFile(kHelp / "varnex_ppj.htm"));
  // Only text from the "Subcommands:" heading on is searched. If the heading is missing, substr
  // throws std::out_of_range and the test errors.
  const std::string listed = usage.substr(usage.find("Subcommands:"));
  int subcommands = 0;
  // A subcommand is a word on a line indented by exactly two spaces and followed by a space.
  for (const auto& line : Matches(listed, std::regex(R"(\n  (\w+) )"))) {
    ++subcommands;
    EXPECT_TRUE(sections.contains("ppj " + line[1]))
        << "varnex_ppj.htm has no <h2> \"ppj " << line[1] << "\"";
  }
  EXPECT_GE(subcommands, 7) << usage;
}

TEST(Help, EveryPageIsCompiledAndEveryLinkAndPictureLeadsToOne) {
  const std::vector<std::string> files = ProjectFiles();
  const std::set<std::string> compiled(files.begin(), files.end());
  // Every .htm page in the help folder must be listed. Listed .css files are counted as compiled,
  // but unlisted ones are not looked for.
  for (const auto& entry : std::filesystem::directory_iterator(kHelp))
    if (entry.path().extension() == ".htm")
      EXPECT_TRUE(compiled.contains(entry.path().filename().string()))
          << entry.path().filename() << " is not listed in Zentrel.hhp, so the help file leaves it out";
  EXPECT_TRUE(compiled.contains("varnex_main_layout.htm")) << "the page that Help Topic opens";

  std::vector<std::pair<std::string, std::string>> links; // from, to
  // The contents and index files point into pages through their "Local" parameters.
  for (const std::string& source : {"Zentrel.hhc", "Zentrel.hhk"})
    for (const auto& local :
         Matches(ReadFile(kHelp / source), std::regex(R"re(name="Local" value="([^"]+)")re")))
      links.emplace_back(source, local[1]);
  for (const std::string& page : files)
    for (const auto& link : Matches(ReadFile(kHelp / page), std::regex(R"re((href|src)="([^"]+)")re")))
      if (!std::regex_search(link[2], std::regex("^(https?|mailto):"))) links.emplace_back(page, link[2]);
  std::map<std::string, std::set<std::string>> anchorsOf;
  for (const std::string& page : files) anchorsOf[page] = Anchors(ReadFile(kHelp / page));
  for (const auto& [from, to] : links) {
    const std::string file = to.substr(0, to.find('#'));
    // A link that starts with '#' points into the page it is on.
    const std::string target = file.empty() ? from : file;
    if (!compiled.contains(target)) {
      ADD_FAILURE() << from << " links to " << to << ", which the help file does not hold";
      continue;
    }
    if (to.find('#') != std::string::npos)
      EXPECT_TRUE(anchorsOf[target].contains(to.substr(to.find('#') + 1)))
          << from << " links to " << to << ", an anchor that page does not have";
  }
}

} // namespace
