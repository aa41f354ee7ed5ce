#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmark {

// A tree of named text nodes: each node has a name, a value text, keyed text
// entries (one key may hold several texts, in the order added) and named
// children (one name may hold several nodes, in the order added). It is the
// exchange form between the model and the content database, and the content
// of the settings file. A parent owns its children; nothing is ever removed
// (but the extra texts of a key, SetOnlyValue), a tree is built, read and
// dropped as a whole. Texts are bytes, stored as
// given.
class StringRegistry {
public:
    // Both maps order their keys byte-wise; that is the order of the file.
    using ValueMap = std::map<std::string, std::vector<std::string>>;
    using ChildMap = std::map<std::string, std::vector<std::shared_ptr<StringRegistry>>>;

    StringRegistry(const std::string& name, const std::string& value);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetNodeValue() const { return value_; }
    void SetNodeValue(const std::string& value) { value_ = value; }

    bool HasValue(const std::string& key) const;
    // Number of texts held by `key`; 0 when it is absent.
    int GetValueCount(const std::string& key) const;
    // Appends `text` to the texts of `key`, creating the key. Always true.
    bool AddValue(const std::string& key, const std::string& text);
    // Copies the index-th text of `key`; false, with `text` left unchanged,
    // when the key is absent or the index is outside its texts.
    bool GetValue(const std::string& key, std::string& text, int index = 0) const;
    // Replaces the index-th text of `key`; false when there is no such text
    // (it never adds one).
    bool SetValue(const std::string& key, const std::string& text, int index = 0);
    // Makes `text` the one text of `key`, creating the key; for a reader
    // that sets right a key given more than once.
    void SetOnlyValue(const std::string& key, const std::string& text);

    bool HasChild(const std::string& name) const;
    // Number of children called `name`; 0 when there is none.
    int GetChildCount(const std::string& name) const;
    // Appends a new empty child. Refused (empty pointer, nothing changed) when
    // `name` is already a key of the entries; the reverse is not checked.
    std::shared_ptr<StringRegistry> AddChild(const std::string& name, const std::string& value);
    // The index-th child called `name`, or an empty pointer.
    std::shared_ptr<StringRegistry> GetChild(const std::string& name, int index = 0) const;

    const ValueMap& GetValues() const { return values_; }
    const ChildMap& GetChildren() const { return children_; }

    // Reads a file in the format WriteFile writes (any XML whose elements carry
    // their text in a "value" attribute). An element with content is a child
    // node, an element without content is a keyed entry; attributes other
    // than "value", text and comments are ignored. An element with content
    // whose name is already an entry key of its parent is skipped with its
    // content, and an element without content whose name is already a child
    // of its parent is skipped too: no name of a tree read holds both, which
    // a written file could not carry back. Empty pointer when the file is
    // missing, unreadable, ill-formed or holds no element. `whole`, when
    // given, tells whether the tree carries all of the file: false when
    // anything was ignored or skipped (an element without its "value"
    // attribute or with another, text, a comment, a second top-level
    // element, an element dropped for its name), so writing the tree back
    // would lose it.
    static std::shared_ptr<StringRegistry> ReadFile(const std::string& path,
                                                    bool* whole = nullptr);

    // Writes the tree as XML with CR LF line ends and 4-space indents: the
    // declaration line, then each node as <NAME value="VALUE">, its entries
    // as <KEY value="TEXT" /> lines in map order, its children in map order,
    // and </NAME>. '&', '<', '>', '"' and CR are written as character
    // references so every text XML can carry reads back unchanged; the
    // characters it cannot (C0 controls but tab, LF and CR; U+FFFE, U+FFFF)
    // are left out. Names read back only when they are valid XML names. The
    // file is replaced atomically (a temporary file in the same folder,
    // renamed over the target): on false the previous file is untouched. A
    // new file gets mode 0600; a replaced file keeps its mode. When `path` is
    // a symbolic link, the file it names is replaced and the link kept.
    static bool WriteFile(const StringRegistry& root, const std::string& path);

private:
    std::string name_;
    std::string value_;
    ValueMap values_;
    ChildMap children_;
};

}  // namespace quillmark
