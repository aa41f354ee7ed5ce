#include "store/ListFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "util/AtomicFile.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kRoot = "quillmark-list";
constexpr const char* kActivity = "activity";
constexpr const char* kSchedule = "schedule";
constexpr const char* kOptions = "options";
constexpr const char* kOption = "option";
// A file without options is written as version 1, which every Quillmark
// reads; options came with version 2.
constexpr int kVersionOfOptions = 2;

std::string ColourText(const ActivityColour& colour) {
    char text[10];
    if (colour.alpha == 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", colour.red, colour.green, colour.blue,
                      colour.alpha);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ParseColour(const std::string& text, ActivityColour& colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Digits only, no sign or blank, at most `max`.
bool ParseNumber(const std::string& text, std::int64_t max, std::int64_t& value) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }

// A name as the file holds it: text, on one line. Bytes that are no text
// become U+FFFD, as the windows show them, and control characters spaces:
// XML holds none of them as they are (a reader turns a carriage return into
// a line feed, a tab in an attribute into a space). Longer than a file
// holds (which no editor makes), it is cut.
std::string NameText(const std::string& name) {
    std::string text = CutToCodePoints(ToValidUtf8(name), ListFile::kMaxNameLength);
    for (char& c : text) {
        if (IsControl(c)) {
            c = ' ';
        }
    }
    return text;
}

std::string NameProblem(const std::string& name) {
    if (name.empty()) {
        return Tr("the name is empty");
    }
    if (ToValidUtf8(name) != name) {
        return Tr("the name is not valid UTF-8 text");
    }
    for (const char c : name) {
        if (IsControl(c)) {
            return Tr("the name holds a control character");
        }
    }
    if (CountCodePoints(name) > ListFile::kMaxNameLength) {
        return FormatText(Tr("the name is longer than %d characters"),
                          static_cast<int>(ListFile::kMaxNameLength));
    }
    return "";
}

// The first attribute of `element` not in `known`, as a problem; empty when
// there is none.
std::string UnknownAttribute(const tinyxml2::XMLElement& element,
                             std::initializer_list<const char*> known) {
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        bool found = false;
        for (const char* name : known) {
            found = found || std::strcmp(attribute->Name(), name) == 0;
        }
        if (!found) {
            return FormatText(Tr("the attribute \"%s\" is not known"), attribute->Name());
        }
    }
    return "";
}

bool IsBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (std::strchr(" \t\r\n", *text) == nullptr) {
            return false;
        }
    }
    return true;
}

// What stands inside `element` besides comments and blanks, as a problem;
// empty when nothing does. `elementsAllowed`: child elements are the
// caller's to check.
std::string UnexpectedContent(const tinyxml2::XMLElement& element, bool elementsAllowed) {
    for (const tinyxml2::XMLNode* node = element.FirstChild(); node != nullptr;
         node = node->NextSibling()) {
        if (const tinyxml2::XMLElement* child = node->ToElement(); child != nullptr) {
            if (!elementsAllowed) {
                return FormatText(Tr("the element <%s> is not part of a list file"), child->Name());
            }
        } else if (const tinyxml2::XMLText* text = node->ToText(); text != nullptr) {
            if (!IsBlank(text->Value())) {
                return Tr("there is text between the elements");
            }
        } else if (node->ToComment() == nullptr) {
            return Tr("there is text between the elements");
        }
    }
    return "";
}

// Reads one <activity> into `list`; the problem, or empty when it was read.
std::string ReadActivity(const tinyxml2::XMLElement& element, TaskList& list) {
    if (std::string problem =
            UnknownAttribute(element, {"kind", "name", "duration", "foreground", "background"});
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = UnexpectedContent(element, false); !problem.empty()) {
        return problem;
    }
    const auto required = [&element](const char* name, std::string& value) {
        const char* text = element.Attribute(name);
        value = text != nullptr ? text : "";
        return text != nullptr;
    };
    const auto missing = [](const char* name) {
        return FormatText(Tr("the attribute \"%s\" is missing"), name);
    };
    std::string kind;
    if (!required("kind", kind)) {
        return missing("kind");
    }
    ActivityType type = ActivityType::Timer;
    if (kind == "reminder") {
        type = ActivityType::Reminder;
    } else if (kind != "timer") {
        return FormatText(Tr("the kind \"%s\" is neither \"timer\" nor \"reminder\""), kind);
    }
    std::string name;
    if (!required("name", name)) {
        return missing("name");
    }
    if (std::string problem = NameProblem(name); !problem.empty()) {
        return problem;
    }
    std::int64_t duration = 0;
    std::string durationText;
    if (required("duration", durationText)) {
        if (!ParseNumber(durationText, ListFile::kMaxDuration, duration)) {
            return FormatText(Tr("the duration \"%s\" is not a number of seconds from 0 to %d"),
                              durationText, static_cast<int>(ListFile::kMaxDuration));
        }
    } else if (type == ActivityType::Timer) {
        return missing("duration");
    }
    ActivityColour colours[2];
    const char* colourNames[2] = {"foreground", "background"};
    for (int i = 0; i < 2; ++i) {
        std::string text;
        if (!required(colourNames[i], text)) {
            return missing(colourNames[i]);
        }
        if (!ParseColour(text, colours[i])) {
            return FormatText(Tr("the colour \"%s\" is not of the form #RRGGBB or #RRGGBBAA"),
                              text);
        }
    }
    const auto activity = list.AddActivity(type, name, -1);
    activity->SetDuration(static_cast<std::int32_t>(duration));
    activity->SetForegroundColour(colours[0]);
    activity->SetBackgroundColour(colours[1]);
    return "";
}

// An option's name as the program spells its own: lower-case ASCII letters,
// digits and "_", starting with a letter.
bool IsOptionName(const std::string& name) {
    if (name.empty() || name.size() > ListFile::kMaxOptionNameLength || name[0] < 'a' ||
        name[0] > 'z') {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// Reads the <option> children of <options> into `list`, every name kept
// whether this version knows it or not; the problem, or empty when they
// were read.
std::string ReadOptions(const tinyxml2::XMLElement& element, TaskList& list) {
    if (std::string problem = UnknownAttribute(element, {}); !problem.empty()) {
        return problem;
    }
    if (std::string problem = UnexpectedContent(element, true); !problem.empty()) {
        return problem;
    }
    TaskList::Options options;
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), kOption) != 0) {
            return FormatText(Tr("the element <%s> is not part of a list file"), child->Name());
        }
        if (std::string problem = UnknownAttribute(*child, {"name", "value"}); !problem.empty()) {
            return problem;
        }
        if (std::string problem = UnexpectedContent(*child, false); !problem.empty()) {
            return problem;
        }
        for (const char* attribute : {"name", "value"}) {
            if (child->Attribute(attribute) == nullptr) {
                return FormatText(Tr("the attribute \"%s\" is missing"), attribute);
            }
        }
        const std::string name = child->Attribute("name");
        const std::string value = child->Attribute("value");
        if (!IsOptionName(name)) {
            // TRANSLATORS: %s is the name of an option as the file holds it.
            return FormatText(Tr("\"%s\" is not the name of an option"), name);
        }
        // A value is text as a name is, and has no empty one (that is an
        // option at its default, which is not written).
        if (std::string problem = NameProblem(value); !problem.empty()) {
            // TRANSLATORS: %s is the name of an option; after the colon
            // comes what is wrong with its value.
            return FormatText(Tr("the option \"%s\": %s"), name, problem);
        }
        if (!options.emplace(name, value).second) {
            // TRANSLATORS: %s is the name of an option.
            return FormatText(Tr("the option \"%s\" is given twice"), name);
        }
    }
    list.SetOptions(std::move(options));
    return "";
}

std::shared_ptr<TaskList> ParseDocument(const tinyxml2::XMLDocument& document,
                                        std::string& problem) {
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), kRoot) != 0 ||
        root->NextSiblingElement() != nullptr) {
        problem = Tr("The file is not a Quillmark list: its top element is not <quillmark-list>.");
        return nullptr;
    }
    const char* versionText = root->Attribute("version");
    std::int64_t version = 0;
    if (versionText == nullptr || !ParseNumber(versionText, 1000000, version) || version < 1) {
        problem = FormatText(Tr("The file's version \"%s\" is not a version number."),
                             versionText != nullptr ? versionText : "");
        return nullptr;
    }
    if (version > ListFile::kVersion) {
        problem = FormatText(Tr("The list was saved by a newer Quillmark (file version %d); this "
                                "version reads files up to version %d."),
                             static_cast<int>(version), ListFile::kVersion);
        return nullptr;
    }
    const auto listProblem = [&problem](const std::string& what) {
        // TRANSLATORS: a problem of an imported list file; %s says what is wrong.
        problem = FormatText(Tr("List: %s."), what);
        return nullptr;
    };
    if (std::string what = UnknownAttribute(*root, {"version", "name"}); !what.empty()) {
        return listProblem(what);
    }
    const char* name = root->Attribute("name");
    if (name == nullptr) {
        return listProblem(FormatText(Tr("the attribute \"%s\" is missing"), "name"));
    }
    if (std::string what = NameProblem(name); !what.empty()) {
        return listProblem(what);
    }
    if (std::string what = UnexpectedContent(*root, true); !what.empty()) {
        return listProblem(what);
    }
    auto list = std::make_shared<TaskList>(name);
    bool scheduleSeen = false;
    bool optionsSeen = false;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), kActivity) == 0) {
            if (list->GetActivityCount() == ListFile::kMaxActivities) {
                return listProblem(
                    FormatText(Tr("it holds more than %d activities"), ListFile::kMaxActivities));
            }
            if (std::string what = ReadActivity(*child, *list); !what.empty()) {
                // TRANSLATORS: a problem of an imported list file; %d counts
                // the activities from 1, %s says what is wrong.
                problem = FormatText(Tr("Activity %d: %s."), list->GetActivityCount() + 1, what);
                return nullptr;
            }
        } else if (std::strcmp(child->Name(), kSchedule) == 0 && !scheduleSeen) {
            // Passed over: see the header.
            scheduleSeen = true;
        } else if (std::strcmp(child->Name(), kOptions) == 0 && !optionsSeen) {
            optionsSeen = true;
            if (std::string what = ReadOptions(*child, *list); !what.empty()) {
                // TRANSLATORS: a problem of an imported list file; %s says what is wrong.
                problem = FormatText(Tr("Options: %s."), what);
                return nullptr;
            }
        } else {
            return listProblem(
                FormatText(Tr("the element <%s> is not part of a list file"), child->Name()));
        }
    }
    return list;
}

}  // namespace

std::string ListFile::Format(const TaskList& list) {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement(kRoot);
    printer.PushAttribute("version", list.GetOptions().empty() ? 1 : kVersionOfOptions);
    printer.PushAttribute("name", NameText(list.GetName()).c_str());
    for (int i = 0; i < list.GetActivityCount(); ++i) {
        const auto activity = list.GetActivity(i);
        const bool timer = activity->GetType() == ActivityType::Timer;
        printer.OpenElement(kActivity);
        printer.PushAttribute("kind", timer ? "timer" : "reminder");
        printer.PushAttribute("name", NameText(activity->GetName()).c_str());
        // A reminder's duration is 0; one kept otherwise goes along.
        if (timer || activity->GetDuration() != 0) {
            printer.PushAttribute("duration", activity->GetDuration());
        }
        printer.PushAttribute("foreground", ColourText(activity->GetForegroundColour()).c_str());
        printer.PushAttribute("background", ColourText(activity->GetBackgroundColour()).c_str());
        printer.CloseElement();
    }
    // When lists have schedules, a <schedule> element goes here.
    if (!list.GetOptions().empty()) {
        printer.OpenElement(kOptions);
        for (const auto& [name, value] : list.GetOptions()) {
            printer.OpenElement(kOption);
            printer.PushAttribute("name", name.c_str());
            printer.PushAttribute("value", NameText(value).c_str());
            printer.CloseElement();
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    return printer.CStr();
}

std::shared_ptr<TaskList> ListFile::Parse(const std::string& text, std::string& problem) {
    if (text.size() > kMaxFileBytes) {
        problem = FormatText(Tr("The file is larger than %d MB, more than any list takes."),
                             static_cast<int>(kMaxFileBytes / (1024 * 1024)));
        return nullptr;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        problem = FormatText(Tr("The file is not a Quillmark list: it is not well-formed XML "
                                "(line %d)."),
                             document.ErrorLineNum());
        return nullptr;
    }
    return ParseDocument(document, problem);
}

bool ListFile::Write(const TaskList& list, const std::string& path, std::string& reason) {
    AtomicFile file(path, AtomicFile::Temporary::Unique);
    if (!file.Append(Format(list)) || !file.Commit()) {
        reason = file.GetError();
        return false;
    }
    return true;
}

std::shared_ptr<TaskList> ListFile::Read(const std::string& path, std::string& reason) {
    // Not kept waiting by a pipe or a device: only a regular file is read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    std::string text;
    struct stat status {};
    bool read = fstat(fd, &status) == 0;
    if (read && !S_ISREG(status.st_mode)) {
        close(fd);
        reason =
            S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : Tr("The file is not a regular file.");
        return nullptr;
    }
    // One byte beyond the bound is enough to refuse the file.
    char buffer[65536];
    while (read && text.size() <= kMaxFileBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            read = got == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    const int readError = errno;
    close(fd);
    if (!read) {
        reason = std::strerror(readError);
        return nullptr;
    }
    return Parse(text, reason);
}

std::string ListFile::SuggestedFileName(const std::string& listName) {
    std::string name = listName;
    for (char& c : name) {
        if (c == '/' || c == '\0') {
            c = '-';
        }
    }
    if (Trim(name, " -.").empty()) {
        name = "List";
    }
    return name + kExtension;
}

}  // namespace quillmark
