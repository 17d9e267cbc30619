#include "cli/batch_runner.h"

#include <algorithm>

#include "base/parallel.h"
#include "base/printable.h"
#include "compute/compute_lcc.h"
#include "project/input_data_file.h"
#include "project/project.h"
#include "project/results.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The position of the last separator in `path`, or npos. A loop of its own:
// find_last_of runs a search of its set for every character, and a batch
// takes each input's name apart several times.
size_t LastSeparator(const std::string& path) {
  for (size_t i = path.size(); i-- > 0;)
    if (IsSeparator(path[i])) return i;
  return std::string::npos;
}

// Where this thread's problem lines go while a HoldProblems lives.
thread_local std::vector<BatchRunner::HeldLine>* heldProblems = nullptr;
}  // namespace

std::string FolderPart(const std::string& path) {
  const size_t i = LastSeparator(path);
  if (i == std::string::npos) return "";
  return i == 0 ? path.substr(0, 1) : path.substr(0, i);
}

std::string BaseNameOf(const std::string& path) {
  const size_t i = LastSeparator(path);
  std::string name = i == std::string::npos ? path : path.substr(i + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

// --- Rate files

std::string_view BesideInputRateFiles::Text(const std::string& name) {
  // Beside the input the key has a folder part; in the search it is bare.
  if (!folder_.empty())
    if (const std::string* t = Find(fs_, JoinPath(folder_, name))) return *t;
  if (const std::string* t = Find(*support_, name)) return *t;
  std::string places = PlacesText(support_->Places());
  if (!folder_.empty()) places = "beside the input data file (" + folder_ + "), " + places;
  throw RunError(name, 0, 0, "the rate file is in none of the folders looked in: " + places);
}

const std::string* BesideInputRateFiles::Find(FileSystem& fs, const std::string& path) {
  auto it = cache_.find(path);
  if (it == cache_.end()) {
    if (cache_.size() >= kRememberedRateFiles) cache_.clear();
    it = cache_.emplace(path, fs.ReadFile(path, kMaxRateFileBytes)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// --- Progress

void Progress::Show(size_t done, const std::string& file) {
  if (!enabled_) return;
  auto now = std::chrono::steady_clock::now();
  // With nothing on screen the time limit does not apply, so the first line, and the one after a
  // Clear, appear at once.
  if (shown_ > 0 && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  std::string line =
      "vexo: " + std::to_string(done) + "/" + std::to_string(total_) + " " + PrintableText(file);
  // 76 characters and three dots make 79, which keeps the line on one row of an 80-column
  // terminal; "\r" could not take back a wrapped one.
  if (line.size() > 79) line = line.substr(0, 76) + "...";
  std::string text = "\r" + line;
  // A shorter line must wipe the rest of the old one: 50 characters after 60 add 10 blanks, then
  // the line is written again to leave the cursor at its end.
  if (line.size() < shown_) text += std::string(shown_ - line.size(), ' ') + "\r" + line;
  std::fputs(text.c_str(), err_);
  std::fflush(err_);
  shown_ = line.size();
}

void Progress::Clear() {
  if (shown_ == 0) return;
  std::string text = "\r" + std::string(shown_, ' ') + "\r";
  std::fputs(text.c_str(), err_);
  std::fflush(err_);
  shown_ = 0;
}

// --- The runner

BatchRunner::HoldProblems::HoldProblems(std::vector<HeldLine>& lines) : outer_(heldProblems) {
  heldProblems = &lines;
}

BatchRunner::HoldProblems::~HoldProblems() { heldProblems = outer_; }

void BatchRunner::ShowHeld(const std::vector<HeldLine>& lines) {
  for (const HeldLine& line : lines) (line.problem ? Problem(line.text) : Warning(line.text));
}

void BatchRunner::Warning(const std::string& line) {
  if (heldProblems) {
    heldProblems->push_back({line, false});
    return;
  }
  if (progress_) progress_->Clear();
  std::fprintf(io_.err, "vexo: warning: %s\n", PrintableText(line).c_str());
  std::fflush(io_.err);
}

void BatchRunner::Problem(const std::string& line) {
  if (heldProblems) {
    heldProblems->push_back({line, true});
    return;
  }
  if (progress_) progress_->Clear();
  // Names from the command line and bytes of files stand in these lines.
  std::fprintf(io_.err, "vexo: %s\n", PrintableText(line).c_str());
  std::fflush(io_.err);
  ++problems_;
}

void BatchRunner::Problem(const std::string& input, const RunError& e) {
  Problem(e.file() == input ? e.Message() : input + ": " + e.Message());
}

BatchWorker::BatchWorker(BatchRunner& run) : rates(run.io().files, run.supportFiles()) {}

bool BatchRunner::LoadInput(const std::string& input, Project& p, size_t index, Project* spare) {
  const bool looked = index < ordinaryInputs_.size() && ordinaryInputs_[index] &&
                      (*inputs_)[index] == input;
  std::optional<std::string> text =
      looked ? io_.files.ReadLookedAt(input, kMaxInputDataFileBytes)
             : io_.files.ReadFile(input, kMaxInputDataFileBytes);
  if (!text) {
    Problem(input + ": the file does not exist");
    return false;
  }
  const InputDataLoadStatus status =
      spare ? ReadInputDataText(input, *text, p, *spare) : ReadInputDataText(input, *text, p);
  if (status != InputDataLoadStatus::Loaded) {
    Problem(input + ":1: not an input data file (its first line does not begin with \"LCCDATA\")");
    return false;
  }
  return true;
}

bool BatchRunner::LoadAndCompute(const std::string& input, Project& p, LccResults& r) {
  return LoadAndCompute(input, p, r, rates_, kNoInput, nullptr);
}

bool BatchRunner::LoadAndCompute(const std::string& input, BatchWorker& worker, size_t index) {
  return LoadAndCompute(input, worker.record, worker.results, worker.rates, index, &worker.spare);
}

bool BatchRunner::LoadAndCompute(const std::string& input, Project& p, LccResults& r,
                                 BesideInputRateFiles& rates, size_t index, Project* spare) {
  if (!LoadInput(input, p, index, spare)) return false;
  rates.SetInput(input);
  ComputeLcc(p, rates, r);
  return true;
}

void BatchRunner::SetInputs(const std::vector<std::string>& inputs, unsigned jobs) {
  inputs_ = &inputs;
  // Looked at on the workers, a block of inputs each: a run of 100,000
  // spends a good part of its start here. Each look has slots of its own:
  // the entry and the file it leads to (inode 0, which no file has, for
  // none).
  constexpr size_t kLooksPerBlock = 256;
  const size_t n = inputs.size();
  inputIds_.assign(2 * n, FileIdentity{});
  std::vector<char> ordinary(n, 0);
  ParallelFor((n + kLooksPerBlock - 1) / kLooksPerBlock, jobs, [&](size_t block) {
    for (size_t i = block * kLooksPerBlock; i < std::min(n, (block + 1) * kLooksPerBlock); ++i) {
      const BatchFileSystem::InputLook look = io_.files.LookAtInput(inputs[i]);
      inputIds_[2 * i] = look.entry.value_or(FileIdentity{});
      inputIds_[2 * i + 1] = look.target.value_or(FileIdentity{});
      ordinary[i] = look.ordinary ? 1 : 0;
    }
  });
  ordinaryInputs_.assign(ordinary.begin(), ordinary.end());
  std::sort(inputIds_.begin(), inputIds_.end());
  inputIds_.erase(std::unique(inputIds_.begin(), inputIds_.end()), inputIds_.end());
  if (!inputIds_.empty() && inputIds_.front() == FileIdentity{}) inputIds_.erase(inputIds_.begin());
  inputIds_.shrink_to_fit();
}

bool BatchRunner::SaveOutput(const std::string& output, std::string_view text, size_t input) {
  if (std::optional<std::string> refused = ClaimOutput(output, input)) {
    Problem(*refused);
    return false;
  }
  return WriteClaimed(output, text, input);
}

namespace {
uint32_t TagOf(size_t input) {
  return static_cast<uint32_t>(std::min<size_t>(input, BatchFileSystem::kNoTag));
}
}  // namespace

std::string BatchRunner::Who(size_t input) const {
  return inputs_ && input < inputs_->size() ? (*inputs_)[input] + ": " : std::string();
}

std::optional<std::string> BatchRunner::ClaimOutput(const std::string& output, size_t input) {
  const BatchFileSystem::SavePlace place = io_.files.PlaceOf(output);
  if (place.key)
    if (const std::optional<uint32_t> earlier = io_.files.SaveAt(*place.key))
      return Who(input) + "not written: " + output + " already holds the results of " +
             (inputs_ && *earlier < inputs_->size() ? (*inputs_)[*earlier] : "this run");
  if (place.replaces && (std::binary_search(inputIds_.begin(), inputIds_.end(), *place.replaces) ||
                         io_.files.WasRead(*place.replaces)))
    return ReadOutputRefusal(output, input);
  io_.files.Claim(place, TagOf(input));
  return std::nullopt;
}

std::string BatchRunner::ReadOutputRefusal(const std::string& output, size_t input) const {
  return Who(input) + "not written: " + output + " is an input of this run, which it would replace";
}

bool BatchRunner::WriteClaimed(const std::string& output, std::string_view text, size_t input) {
  // A file read since the claim (a rate file, a support file) is no output
  // either.
  if (io_.files.WriteFileAtomic(output, text, TagOf(input))) return true;
  Problem(ReadOutputRefusal(output, input));
  return false;
}

bool BatchRunner::Deliver(const std::string& outputFile, const std::string& text,
                          std::string_view what, size_t input) {
  if (!outputFile.empty()) {
    if (io_.files.IsDirectory(outputFile))
      throw RunError(outputFile, 0, 0,
                     "is a folder; name a file for the " + std::string(what) + " instead");
    // A refused save skips the sync, and its problem line has already been written.
    return SaveOutput(outputFile, text, input) && Sync();
  }
  // Standard output gets the lines with the host's line ends, and no
  // control character from a file's texts (an alternative name) reaches
  // the terminal it may be.
  MemoryReportChannel lines;
  lines.WriteText(text);
  for (const std::string& line : lines.Lines()) {
    const std::string shown = PrintableText(line);
    std::fwrite(shown.data(), 1, shown.size(), io_.out);
    std::fputc('\n', io_.out);
  }
  // Output is buffered, so a full disk may show only at the flush; ferror catches a write that
  // failed earlier.
  if (std::fflush(io_.out) != 0 || std::ferror(io_.out)) {
    Problem("standard output: the " + std::string(what) + " could not be written");
    return false;
  }
  return true;
}

bool BatchRunner::Sync() {
  std::string failure = io_.files.SyncWritten();
  if (failure.empty()) return true;
  Problem(failure);
  return false;
}

const std::string& BatchRunner::SupportFile(const std::string& name) {
  const std::lock_guard<std::mutex> held(supportFilesLock_);
  auto it = supportFiles_.find(name);
  if (it != supportFiles_.end()) return it->second;
  // A file found in none of the places is not looked for again, nor is its
  // message made again: a batch of thousands asks for it once an input, and
  // each search lists every place's folder.
  auto missing = missingSupportFiles_.find(name);
  if (missing == missingSupportFiles_.end()) {
    if (std::optional<std::string> text = support_.ReadFile(name))
      return supportFiles_.emplace(name, std::move(*text)).first->second;
    missing = missingSupportFiles_
                  .emplace(name, "the support file is in none of the places looked in: " +
                                     PlacesText(support_.Places()) +
                                     support_.PartialPlacesText(name))
                  .first;
  }
  throw RunError(name, 0, 0, missing->second);
}

void BatchRunner::StartProgress(size_t total) { progress_.emplace(io_.err, io_.progress, total); }

void BatchRunner::ShowProgress(size_t done, const std::string& file) {
  if (progress_) progress_->Show(done, file);
}

// Destroying the Progress clears its line from the screen.
void BatchRunner::EndProgress() { progress_.reset(); }

}  // namespace vexo
