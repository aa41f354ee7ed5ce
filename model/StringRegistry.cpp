#include "model/StringRegistry.h"

#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "util/AtomicFile.h"

namespace quillmark {

StringRegistry::StringRegistry(const std::string& name, const std::string& value)
    : name_(name), value_(value) {}

bool StringRegistry::HasValue(const std::string& key) const { return values_.count(key) != 0; }

int StringRegistry::GetValueCount(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : static_cast<int>(found->second.size());
}

bool StringRegistry::AddValue(const std::string& key, const std::string& text) {
    values_[key].push_back(text);
    return true;
}

bool StringRegistry::GetValue(const std::string& key, std::string& text, int index) const {
    const auto found = values_.find(key);
    if (found == values_.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return false;
    }
    text = found->second[static_cast<std::size_t>(index)];
    return true;
}

bool StringRegistry::SetValue(const std::string& key, const std::string& text, int index) {
    const auto found = values_.find(key);
    if (found == values_.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return false;
    }
    found->second[static_cast<std::size_t>(index)] = text;
    return true;
}

void StringRegistry::SetOnlyValue(const std::string& key, const std::string& text) {
    values_[key].assign(1, text);
}

bool StringRegistry::HasChild(const std::string& name) const { return children_.count(name) != 0; }

int StringRegistry::GetChildCount(const std::string& name) const {
    const auto found = children_.find(name);
    return found == children_.end() ? 0 : static_cast<int>(found->second.size());
}

std::shared_ptr<StringRegistry> StringRegistry::AddChild(const std::string& name,
                                                         const std::string& value) {
    if (HasValue(name)) {
        return nullptr;
    }
    auto child = std::make_shared<StringRegistry>(name, value);
    children_[name].push_back(child);
    return child;
}

std::shared_ptr<StringRegistry> StringRegistry::GetChild(const std::string& name, int index) const {
    const auto found = children_.find(name);
    if (found == children_.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return nullptr;
    }
    return found->second[static_cast<std::size_t>(index)];
}

namespace {

const char* ValueAttribute(const tinyxml2::XMLElement& element) {
    const char* value = element.Attribute("value");
    return value == nullptr ? "" : value;
}

// True when the element's one attribute is "value", as written.
bool HasOnlyValueAttribute(const tinyxml2::XMLElement& element) {
    const tinyxml2::XMLAttribute* first = element.FirstAttribute();
    return first != nullptr && first->Next() == nullptr && std::strcmp(first->Name(), "value") == 0;
}

// Anything between the elements but white space: text, a comment, a
// declaration or a document type where none is written.
bool IsForeign(const tinyxml2::XMLNode& node) {
    if (node.ToElement() != nullptr) {
        return false;
    }
    if (const tinyxml2::XMLText* text = node.ToText()) {
        const char* value = text->Value();
        return value[std::strspn(value, " \t\r\n")] != '\0';
    }
    return true;
}

// `whole` turns false at anything of the file the tree does not carry.
void ReadContent(const tinyxml2::XMLElement& element, StringRegistry& node, bool& whole) {
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        whole = whole && !IsForeign(*child);
    }
    for (auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        whole = whole && HasOnlyValueAttribute(*child);
        // A name is either entries or children of one node, whichever came
        // first: the writer puts entries before children, so a node holding
        // both would read back without the children. The other element is
        // dropped (with its content) rather than failing the whole file.
        if (child->NoChildren()) {
            if (!node.HasChild(child->Name())) {
                node.AddValue(child->Name(), ValueAttribute(*child));
            } else {
                whole = false;
            }
            continue;
        }
        auto childNode = node.AddChild(child->Name(), ValueAttribute(*child));
        if (childNode) {
            ReadContent(*child, *childNode, whole);
        } else {
            whole = false;
        }
    }
}

// Characters XML 1.0 cannot carry in any form: the C0 controls but tab, LF
// and CR (a NUL would also cut the file short for the reader), and the
// non-characters U+FFFE and U+FFFF. Returns the length of the encoding at
// `at`, 0 when the character there may be written.
std::size_t ForbiddenLength(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20) {
        return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
    }
    if (byte == 0xEF && text.compare(at, 2, "\xEF\xBF") == 0 && at + 2 < text.size()) {
        const auto last = static_cast<unsigned char>(text[at + 2]);
        return last == 0xBE || last == 0xBF ? 3 : 0;
    }
    return 0;
}

// The reader (TinyXML-2) turns these references back into the bytes; CR is
// included because a literal CR in an attribute would read back as LF.
// Characters XML forbids are left out, so one stray control character in a
// name cannot make the whole file unreadable.
void AppendEscaped(const std::string& text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t skip = ForbiddenLength(text, i)) {
            i += skip - 1;
            continue;
        }
        const char c = text[i];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

void AppendNode(const StringRegistry& node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
    out += indent + "<";
    AppendEscaped(node.GetName(), out);
    out += " value=\"";
    AppendEscaped(node.GetNodeValue(), out);
    out += "\">\r\n";
    for (const auto& [key, texts] : node.GetValues()) {
        for (const auto& text : texts) {
            out += indent + "    <";
            AppendEscaped(key, out);
            out += " value=\"";
            AppendEscaped(text, out);
            out += "\" />\r\n";
        }
    }
    for (const auto& [name, children] : node.GetChildren()) {
        for (const auto& child : children) {
            AppendNode(*child, depth + 1, out);
        }
    }
    out += indent + "</";
    AppendEscaped(node.GetName(), out);
    out += ">\r\n";
}

}  // namespace

std::shared_ptr<StringRegistry> StringRegistry::ReadFile(const std::string& path, bool* whole) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return nullptr;
    }
    const tinyxml2::XMLElement* element = document.FirstChildElement();
    if (element == nullptr) {
        return nullptr;
    }
    // Before the root only the declaration line the writer writes; after it
    // nothing.
    bool read = HasOnlyValueAttribute(*element);
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node != nullptr;
         node = node->NextSibling()) {
        const bool declaration = node == document.FirstChild() && node->ToDeclaration() != nullptr;
        read = read && (node == element || declaration || !IsForeign(*node));
        read = read && (node == element || node->ToElement() == nullptr);
    }
    auto root = std::make_shared<StringRegistry>(element->Name(), ValueAttribute(*element));
    ReadContent(*element, *root, read);
    if (whole != nullptr) {
        *whole = read;
    }
    return root;
}

bool StringRegistry::WriteFile(const StringRegistry& root, const std::string& path) {
    std::string bytes = "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n";
    AppendNode(root, 0, bytes);
    AtomicFile file(path);
    return file.Append(bytes) && file.Commit();
}

}  // namespace quillmark
