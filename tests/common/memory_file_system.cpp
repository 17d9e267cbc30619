/*
 * Keeps a tree of shared nodes in memory and serves file calls from it. The set-up and inspection
 * methods reach a node by its stored name, while the FileSystem methods go through Resolve, whose
 * Walk gives them the entry, its folder or the error. Reads, saves, report output, folder reads
 * and the data directory test count their steps with Step, so the order of those calls decides
 * which one FailStep hits. A report stream shares its file's node and this step counter, so the
 * file system has to outlive it.
 */
#include "common/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "base/ascii.h"
#include "base/run_error.h"

namespace vexo::testing {

struct MemoryFileSystem::Node {
  std::string name;
  Kind kind = Kind::File;
  bool readOnly = false;
  std::string data;  // a file's content
  // A folder's entries in folder order. Shared, so a report still being
  // written to a file that was removed writes on into the orphan, as an
  // open file on the disk does.
  std::vector<std::shared_ptr<Node>> children;

  // Compares the stored spelling exactly; matching without regard to case is left to Resolve. The
  // pointer is borrowed from the folder's list.
  Node* Child(std::string_view n) const {
    for (const auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
};

/// Where a name leads.
struct MemoryFileSystem::Walk {
  Node* node = nullptr;           // the entry named, nullptr when there is none
  Node* parent = nullptr;         // the folder its last component is looked up in
  int parentError = 0;            // why there is no such folder: ENOENT or ENOTDIR
  std::string last;               // that last component, in its stored case if found
  std::vector<std::string> path;  // every component, in its stored case if found
};

namespace {

// The "/" added at the end closes the last part inside the loop. Empty parts are dropped, so
// "/a//b\" gives a and b, while "" and "/" give no parts, which stands for the top folder.
std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name + "/") {
    if (c != '/' && c != '\\') {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  return parts;
}

std::string ErrnoText(int e) {
  return std::strerror(e);
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() : top_(std::make_shared<Node>()) {
  top_->kind = Kind::Folder;
}

MemoryFileSystem::~MemoryFileSystem() = default;

bool MemoryFileSystem::Step() {
  ++steps_;
  // Counts down to a single failure: after FailStep(3) two steps pass, the third fails, and the
  // counter then rests at 0, which is off.
  return failStep_ > 0 && --failStep_ == 0;
}

// --- Set-up and inspection, by exact names.

MemoryFileSystem::Node* MemoryFileSystem::Exact(const std::string& path) const {
  Node* n = top_.get();
  for (const std::string& c : Components(path)) {
    if (n->kind != Kind::Folder) return nullptr;
    n = n->Child(c);
    if (!n) return nullptr;
  }
  return n;
}

// Returns an entry that is already there whatever its kind, so the callers compare the kind
// themselves. The error for a path through a file can only arise at an existing entry, hence
// before anything new was added.
MemoryFileSystem::Node* MemoryFileSystem::Make(const std::string& path, Kind kind) {
  const std::vector<std::string> parts = Components(path);
  if (parts.empty()) throw std::logic_error("no name given");
  Node* n = top_.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (n->kind != Kind::Folder) throw std::logic_error(path + ": runs through a file");
    Node* c = n->Child(parts[i]);
    if (!c) {
      auto made = std::make_shared<Node>();
      made->name = parts[i];
      // Only the last part gets the kind asked for; the missing parts above it become folders.
      made->kind = i + 1 < parts.size() ? Kind::Folder : kind;
      n->children.push_back(made);
      c = made.get();
    }
    n = c;
  }
  return n;
}

void MemoryFileSystem::AddFile(const std::string& path, std::string_view content) {
  Node* n = Make(path, Kind::File);
  if (n->kind != Kind::File) throw std::logic_error(path + ": is not a file");
  // Only the content is replaced: the read-only attribute of an existing file stays, whereas
  // WriteFileAtomic clears it.
  n->data = std::string(content);
}

void MemoryFileSystem::AddFolder(const std::string& path) {
  if (Make(path, Kind::Folder)->kind != Kind::Folder)
    throw std::logic_error(path + ": is not a folder");
}

void MemoryFileSystem::AddSpecial(const std::string& path) {
  if (Make(path, Kind::Special)->kind != Kind::Special) throw std::logic_error(path + ": exists");
}

void MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  Node* n = Exact(path);
  if (!n || n->kind != Kind::File) throw std::logic_error(path + ": no such file");
  n->readOnly = readOnly;
}

std::optional<std::string> MemoryFileSystem::Contents(const std::string& path) const {
  const Node* n = Exact(path);
  if (!n || n->kind != Kind::File) return std::nullopt;
  return n->data;
}

bool MemoryFileSystem::Holds(const std::string& path) const {
  // Exact answers an empty path with the top folder, which is not a stored entry, so that case is
  // ruled out first.
  return !Components(path).empty() && Exact(path) != nullptr;
}

bool MemoryFileSystem::Erase(const std::string& path) {
  std::vector<std::string> parts = Components(path);
  if (parts.empty()) return false;
  const std::string last = parts.back();
  // The walk stops at the folder above, because the entry has to be taken out of that folder's
  // list.
  parts.pop_back();
  Node* folder = top_.get();
  for (const std::string& c : parts) {
    folder = folder->kind == Kind::Folder ? folder->Child(c) : nullptr;
    if (!folder) return false;
  }
  auto& ch = folder->children;
  auto it = std::find_if(ch.begin(), ch.end(), [&](const auto& c) { return c->name == last; });
  if (it == ch.end()) return false;
  ch.erase(it);
  return true;
}

std::vector<std::string> MemoryFileSystem::Names(const std::string& folder) const {
  std::vector<std::string> names;
  if (const Node* n = Exact(folder); n && n->kind == Kind::Folder)
    for (const auto& c : n->children) names.push_back(c->name);
  return names;
}

// --- The rules.

MemoryFileSystem::Walk MemoryFileSystem::Resolve(const std::string& name) const {
  // ReadFile, WriteFileAtomic, CreateOutput and HostPath let this error through; the yes/no
  // queries, Remove and ReadDirectory test for a drive letter before they call Resolve.
  if (HasDriveLetter(name)) throw RunError(name, 0, 0, "invalid drive or directory");
  Walk w;
  Node* cur = top_.get();
  std::vector<Node*> above;  // the folders cur lies in, nearest last
  int error = 0;             // once set, nothing below exists
  for (const std::string& c : Components(name)) {
    if (c == ".") continue;
    if (c == "..") {
      // ".." stays in the path text, so HostPath gives "a/../b" as it was written. A name that
      // ends in ".." has no last component to look up or create, hence no parent.
      w.path.push_back(c);
      w.parent = nullptr;
      w.last.clear();
      if (error == 0 && cur->kind != Kind::Folder) error = ENOTDIR;
      // Nodes hold no link to their folder, so the way back up is kept in this list. At the top it
      // is empty and ".." changes nothing.
      if (error == 0 && !above.empty()) {
        cur = above.back();
        above.pop_back();
      }
      continue;
    }
    w.parent = error == 0 && cur->kind == Kind::Folder ? cur : nullptr;
    // For "a/b" the value at b tells why a is no folder: ENOENT when a is missing, ENOTDIR when it
    // is a file.
    w.parentError = error != 0 ? error : cur->kind == Kind::Folder ? 0 : ENOTDIR;
    Node* found = nullptr;
    // With README and Readme stored, "readme" leads to README, since "E" sorts before "e".
    if (w.parent) {
      found = w.parent->Child(c);  // the exact name wins
      if (!found)                  // then the first spelling in character order
        for (const auto& e : w.parent->children)
          if (EqualIgnoringAsciiCase(e->name, c) && (!found || e->name < found->name)) found = e.get();
    }
    w.last = found ? found->name : c;
    w.path.push_back(w.last);
    if (error == 0) {
      if (found) {
        above.push_back(cur);
        cur = found;
      } else {
        // The first error sticks. The components after it are still added to the path, as written,
        // but are no longer looked up.
        error = w.parentError != 0 ? w.parentError : ENOENT;
      }
    }
  }
  // For "" or "." no component was looked up, so the node is the top folder and the parent stays
  // null.
  w.node = error == 0 ? cur : nullptr;
  return w;
}

std::string MemoryFileSystem::HostPath(const std::string& name) {
  const Walk w = Resolve(name);
  std::string path;
  for (const std::string& c : w.path) path += (path.empty() ? "" : "/") + c;
  return path.empty() ? "." : path;
}

std::optional<std::string> MemoryFileSystem::ReadFile(const std::string& name, size_t maxBytes) {
  const Walk w = Resolve(name);
  if (!w.node) return std::nullopt;
  if (w.node->kind == Kind::Folder) throw RunError(name, 0, 0, "is a folder, not a file");
  if (w.node->kind != Kind::File)
    throw RunError(name, 0, 0,
                   "is not an ordinary file (a device, a pipe or a socket); it was not read");
  // A file of exactly maxBytes is still read. The refusals come before Step, so they use up no
  // step.
  if (w.node->data.size() > maxBytes)
    throw RunError(name, 0, 0,
                   "is " + std::to_string(w.node->data.size()) +
                       " bytes, far more than a file of its kind holds (at most " +
                       std::to_string(maxBytes) + "); it was not read");
  if (Step()) throw RunError(name, 0, 0, "cannot be read (" + ErrnoText(EIO) + ")");
  return w.node->data;
}

void MemoryFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  const Walk w = Resolve(name);
  const bool hadFile = w.node && w.node->kind == Kind::File;
  auto fail = [&](const char* step, int e) {
    throw RunError(name, 0, 0,
                   std::string("could not be saved (") + step + ": " + ErrnoText(e) + ")" +
                       (hadFile ? "; the previous file is unchanged" : ""));
  };
  // A save takes five steps, or four when the data is empty and the write is left out. FailStep
  // numbers depend on this sequence.
  if (Step()) fail("create", EIO);
  // A missing file is no error as long as its folder exists. A name such as "gone/.." leaves
  // parentError at 0, and ENOENT stands in for it.
  if (!w.node && !w.parent) fail("create", w.parentError != 0 ? w.parentError : ENOENT);
  if (!data.empty() && Step()) fail("write", ENOSPC);
  if (Step()) fail("sync", EIO);
  if (Step()) fail("close", EIO);
  if (Step()) fail("rename", EIO);
  // A folder in the way is reported only at the rename, after the other steps have been counted.
  if (w.node && w.node->kind == Kind::Folder) fail("rename", EISDIR);
  // Only now, and all at once, does the file change: a new file in its
  // place, ordinary and writable, as a rename leaves it.
  Node* file = w.node;
  if (!file) {
    auto made = std::make_shared<Node>();
    made->name = w.last;
    w.parent->children.push_back(made);
    file = made.get();
  }
  file->kind = Kind::File;
  file->readOnly = false;
  file->data = std::string(data);
}

bool MemoryFileSystem::Exists(const std::string& name) {
  if (HasDriveLetter(name)) return false;
  const Walk w = Resolve(name);
  return w.node && w.node->kind == Kind::File;
}

bool MemoryFileSystem::IsDirectory(const std::string& name) {
  if (HasDriveLetter(name)) return false;
  const Walk w = Resolve(name);
  return w.node && w.node->kind == Kind::Folder;
}

void MemoryFileSystem::Remove(const std::string& name) {
  if (HasDriveLetter(name)) return;
  const Walk w = Resolve(name);
  if (!w.node || !w.parent || w.node->kind == Kind::Folder) return;
  auto& ch = w.parent->children;
  // Looks for the node itself, not its name. Node and parent both being set means the node came
  // from this list, so the search finds it.
  ch.erase(std::find_if(ch.begin(), ch.end(), [&](const auto& c) { return c.get() == w.node; }));
}

// --- Report files

// A report file in memory, written through a buffer like the disk's, so the
// same writes are the same steps.
class MemoryOutputStream : public OutputStream {
 public:
  MemoryOutputStream(MemoryFileSystem& fs, std::string name,
                     std::shared_ptr<MemoryFileSystem::Node> file)
      : fs_(fs), name_(std::move(name)), file_(std::move(file)) {}

  void Write(std::string_view data) override {
    if (!file_) throw RunError(name_, 0, 0, "written after the file was closed");
    buffer_ += data;
    // The whole buffer goes out as one step once it reaches the limit, so one large Write counts
    // as a single write step.
    if (buffer_.size() >= kReportBufferBytes) Flush();
  }

  void Close() override {
    if (!file_) return;
    Flush();
    // Let go before the step is taken, so the stream counts as closed even when the close fails,
    // and a second Close does nothing.
    file_.reset();
    if (fs_.Step()) Fail("close", EIO);
  }

  const std::string& Name() const override { return name_; }

 private:
  [[noreturn]] void Fail(const char* step, int e) {
    // After a failure the stream is closed: another Close returns at once and another Write
    // throws.
    file_.reset();
    throw RunError(name_, 0, 0,
                   std::string("could not be written (") + step + ": " + ErrnoText(e) + ")");
  }

  void Flush() {
    // An empty buffer takes no step. Only Write at the limit and Close get here, so the tail of a
    // report reaches the file with Close.
    if (buffer_.empty()) return;
    if (fs_.Step()) Fail("write", ENOSPC);
    file_->data += buffer_;
    buffer_.clear();
  }

  MemoryFileSystem& fs_;
  std::string name_;
  std::shared_ptr<MemoryFileSystem::Node> file_;  // null once closed
  std::string buffer_;
};

std::unique_ptr<OutputStream> MemoryFileSystem::CreateOutput(const std::string& name) {
  const Walk w = Resolve(name);
  if (w.node && w.node->kind == Kind::Folder) throw RunError(name, 0, 0, "is a folder, not a file");
  if (Step()) throw RunError(name, 0, 0, "could not be created (" + ErrnoText(EIO) + ")");
  if (!w.node && !w.parent)
    throw RunError(
        name, 0, 0,
        "could not be created (" + ErrnoText(w.parentError != 0 ? w.parentError : ENOENT) + ")");
  if (w.node && w.node->kind != Kind::File)
    throw RunError(name, 0, 0, "could not be created (not an ordinary file)");
  // Walk holds plain pointers, so the owning pointer is looked up in the folder's list. The parent
  // is set here: a node without one is a folder, refused above.
  std::shared_ptr<Node> file;
  for (const auto& c : w.parent->children)
    if (c.get() == w.node) file = c;
  if (!file) {
    file = std::make_shared<Node>();
    file->name = w.last;
    w.parent->children.push_back(file);
  }
  // The old content goes as soon as the report is opened, unlike a save, which keeps it until the
  // last step.
  file->data.clear();
  return std::make_unique<MemoryOutputStream>(*this, name, file);
}

// --- Folders

bool MemoryFileSystem::ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) {
  // Emptied first, so a failed call leaves no entries of an earlier listing behind.
  entries.clear();
  if (HasDriveLetter(dir)) return false;
  const Walk w = Resolve(dir);
  // Counted before the folder is checked, so reading a missing folder takes a step too; a drive
  // letter takes none.
  if (Step()) return false;
  if (!w.node || w.node->kind != Kind::Folder) return false;
  for (const auto& c : w.node->children) {
    int attr = c->kind == Kind::Folder ? FileAttr::Directory
               : c->kind == Kind::File ? FileAttr::Archive
                                       : FileAttr::System;
    if (c->kind == Kind::File && c->readOnly) attr |= FileAttr::ReadOnly;
    // Stored names have at least one character, since Components drops empty parts.
    if (c->name[0] == '.') attr |= FileAttr::Hidden;
    entries.push_back(DirEntry{c->name, attr});
  }
  return true;
}

bool MemoryFileSystem::DirectoryUsable(const std::string& setting) {
  if (HasDriveLetter(setting)) return false;
  const Walk w = Resolve(setting);
  if (Step()) return false;
  return w.node && w.node->kind == Kind::Folder;
}

}  // namespace vexo::testing
