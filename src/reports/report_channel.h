// The report channel: the one output stream a report is written to, line by
// line. The shell's device choice opens it on the screen scratch file, the
// printer or a disk file; the report writer only writes lines and items;
// FinishReport ends it the same way for every report.
//
// Lines end in CR LF on every device. The file channels (screen scratch file
// and disk file) keep the report in memory and save it in one safe write
// when the channel is closed, so a failed report never leaves half a file
// over an old one. This file does not choose devices, ask for names or draw
// anything.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "reports/output_template.h"

namespace vexo {

class FileSystem;

/// Where a report goes, as the device choice offers it.
enum class ReportDevice { Screen, Printer, Disk };

/// The screen scratch file in the current directory, shown by the viewer.
inline constexpr const char* kScreenReportFile = "temp.fil";

class ReportChannel {
 public:
  virtual ~ReportChannel() = default;

  /// Writes `text` and ends the line.
  void WriteLine(std::string_view text = {});
  /// Writes `text`; the next write continues the same line.
  void WriteText(std::string_view text);
  /// A number item without a template: " 12.5 ", "-3 ".
  void WriteNumber(Single v);
  /// An integer item: " 1995 ".
  void WriteInteger(long v);
  /// Formats `values` through `tmpl`; ends the line unless `continueLine`.
  void WriteWithTemplate(std::string_view tmpl, std::span<const TemplateValue> values,
                         bool continueLine = false);
  void WriteWithTemplate(std::string_view tmpl, std::initializer_list<TemplateValue> values,
                         bool continueLine = false);
  /// Ends the current line when something was written on it.
  void EndPartialLine();

  /// Closes the channel (a file channel saves its file here); an unfinished
  /// last line is ended first. Closing twice does nothing.
  void Close();
  bool IsClosed() const { return closed_; }

 protected:
  /// Characters for the device, line ends included.
  virtual void Put(std::string_view chars) = 0;
  /// Called once by Close, after the last Put.
  virtual void DoClose() {}

 private:
  void Emit(std::string_view chars);

  bool midLine_ = false;  // something was written since the last line end
  bool closed_ = false;
};

/// Collects the report in memory (tests, and the command line).
class MemoryReportChannel : public ReportChannel {
 public:
  const std::string& Text() const { return text_; }
  /// The lines written so far, without their line ends.
  std::vector<std::string> Lines() const;

 protected:
  void Put(std::string_view chars) override { text_ += chars; }

 private:
  std::string text_;
};

/// A report file: the screen scratch file or a disk report. Saved safely
/// (FileSystem::WriteFileAtomic) when the channel is closed; a failure there
/// is a RunError naming the file.
class FileReportChannel : public ReportChannel {
 public:
  FileReportChannel(FileSystem& fs, std::string fileName);
  const std::string& FileName() const { return fileName_; }

 protected:
  void Put(std::string_view chars) override { text_ += chars; }
  void DoClose() override;

 private:
  FileSystem& fs_;
  std::string fileName_;
  std::string text_;
};

/// Ends a report: on the printer one form feed (character 12) as a line of
/// its own; then the channel is closed; for the screen `showViewer` is
/// called (the shell binds the scrolling viewer over kScreenReportFile) and
/// FinishReport returns when the user leaves it.
void FinishReport(ReportChannel& channel, ReportDevice device,
                  const std::function<void()>& showViewer);

/// `text` preceded by k blanks, k = (80 - length) / 2 rounded half to even:
/// a report line centred on 80 columns.
std::string CenteredLine(std::string_view text);

}  // namespace vexo
