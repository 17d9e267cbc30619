#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "base/run_error.h"
#include "platform/cp437.h"

namespace vexo {

namespace {

// DOS colour numbers (blue 1, red 4) to curses colour numbers (red 1, blue 4).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The console whose terminal must be given back on a way out, if any.
TerminalConsole* g_active = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
bool g_handlersInstalled = false;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RestoreActive() {
  if (g_active) g_active->Release();
}

// RemoveOnSignal's file, as an absolute path (the handler may not allocate).
char g_removeOnSignal[4096] = {};

void OnSignal(int sig) {
  if (g_removeOnSignal[0]) ::unlink(g_removeOnSignal);
  RestoreActive();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnTerminate() {
  RestoreActive();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

void InstallHandlers() {
  if (g_handlersInstalled) return;
  g_handlersInstalled = true;
  for (int sig : kSignals) {
    struct sigaction sa {
    }, old{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, &old);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (old.sa_handler == SIG_IGN) ::sigaction(sig, &old, nullptr);
  }
  std::atexit(RestoreActive);
  g_previousTerminate = std::set_terminate(OnTerminate);
}

// Ctrl-C reaches the program as a key rather than as SIGINT, so that it
// asks before unsaved work is lost and always ends through its own way out.
// Curses keeps this as the program's terminal mode; the user's own mode,
// with the interrupt character, comes back at every release.
void KeepCtrlCAsAKey(std::FILE* in) {
  termios t{};
  const int fd = ::fileno(in);
  if (::tcgetattr(fd, &t) != 0) return;
  t.c_cc[VINTR] = _POSIX_VDISABLE;
  if (::tcsetattr(fd, TCSANOW, &t) == 0) def_prog_mode();
}

// Plain characters for the rare terminal that cannot show UTF-8.
char AsciiFor(uint8_t c) {
  if (c >= 32 && c < 127) return static_cast<char>(c);
  if (c == 0xB3 || c == 0xBA) return '|';
  if (c == 0xC4 || c == 0xCD) return '-';
  if (c >= 0xB0 && c <= 0xB2) return '#';
  if (c == 0xDB || (c >= 0xDC && c <= 0xDF)) return '#';
  if (c >= 0xB4 && c <= 0xDA) return '+';
  if (c == 24) return '^';
  if (c == 25) return 'v';
  return c == 0 ? ' ' : '?';
}

}  // namespace

struct TerminalConsole::Impl {
  SCREEN* screen = nullptr;
  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  attr_t attrs[256] = {};
  short pairs[256] = {};
  const char* cursorShapeCap = nullptr;  // DECSCUSR ("Ss"), when the terminal has it
  const char* cursorResetCap = nullptr;  // ("Se")
};

std::string TerminalProblem() {
  bool in = ::isatty(STDIN_FILENO), out = ::isatty(STDOUT_FILENO);
  if (in && out) return "";
  std::string which = !in && !out ? "standard input and output are"
                      : !in       ? "standard input is"
                                  : "standard output is";
  return "VEXO is an interactive program and needs a terminal, but its " + which +
         " not a terminal.";
}

void RemoveOnSignal(const std::string& path) {
  std::string full = path;
  if (!path.empty() && path[0] != '/') {
    char cwd[sizeof g_removeOnSignal];
    if (!::getcwd(cwd, sizeof cwd)) return;
    full = std::string(cwd) + "/" + path;
  }
  if (full.size() >= sizeof g_removeOnSignal) return;
  std::memcpy(g_removeOnSignal, full.c_str(), full.size() + 1);
}

void RequireTerminal() {
  std::string problem = TerminalProblem();
  if (problem.empty()) return;
  std::fprintf(stderr, "%s\n", problem.c_str());
  std::exit(1);
}

TerminalConsole::TerminalConsole() {
  InstallHandlers();
  Open(nullptr, stdout, stdin);
}

TerminalConsole::TerminalConsole(const std::string& termType, std::FILE* out, std::FILE* in) {
  Open(termType.c_str(), out, in);
}

void TerminalConsole::Open(const char* termType, std::FILE* out, std::FILE* in) {
  // Only the character type: numbers must keep their point whatever the
  // user's locale says.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !std::setlocale(LC_CTYPE, "C.UTF-8"))
    std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  if (!termType) {
    const char* env = std::getenv("TERM");
    if (!env || !*env) throw RunError("VEXO needs the terminal type in TERM, which is not set.");
  }
  set_escdelay(kEscWaitMs);
  impl_ = new Impl;
  impl_->out = out;
  impl_->in = in;
  impl_->screen = newterm(termType, out, in);
  if (!impl_->screen) {
    delete impl_;
    impl_ = nullptr;
    const char* env = termType ? termType : std::getenv("TERM");
    throw RunError(std::string("The terminal type \"") + (env ? env : "") +
                   "\" is not known here; set TERM to a known type such as xterm-256color.");
  }
  set_term(impl_->screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  KeepCtrlCAsAKey(in);
  keypad(stdscr, FALSE);  // KeyDecoder reads the sequences itself
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  // COLORS and COLOR_PAIRS are known only after start_color().
  if (has_colors()) start_color();
  colors_ = has_colors() && COLORS >= 8 && COLOR_PAIRS >= 64;
  if (colors_) {
    // Pair 0 is light grey on black (attribute 07), whatever the terminal's
    // own default colours are.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  const bool sixteen = colors_ && COLORS >= 16 && COLOR_PAIRS > 128;
  const bool eight = colors_ && !sixteen;
  for (int a = 0; a < 256; ++a) {
    int fg = a & 15, bg = (a >> 4) & 7;
    attr_t at = (a & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (sixteen) {
      pair = static_cast<short>(1 + bg * 16 + fg);
      init_pair(pair, static_cast<short>(kCursesColor[fg & 7] + (fg & 8)), kCursesColor[bg]);
    } else if (eight) {
      // 64 pairs: bg * 8 + fg, except that grey on black is pair 0 and black
      // on black takes grey on black's number, 7.
      pair = static_cast<short>(bg * 8 + (fg & 7));
      if (pair == 7)
        pair = 0;
      else if (pair == 0)
        pair = 7;
      if (pair != 0) init_pair(pair, kCursesColor[fg & 7], kCursesColor[bg]);
      if (fg & 8) at |= A_BOLD;
    } else {
      // Monochrome: light on dark is normal, dark on light reverse, bright
      // bold, and blue (1) the old underline.
      if (bg != 0 && (fg & 7) == 0) at |= A_REVERSE;
      if (fg & 8) at |= A_BOLD;
      if ((fg & 7) == 1 && bg == 0) at |= A_UNDERLINE;
    }
    impl_->attrs[a] = at;
    impl_->pairs[a] = pair;
  }
  char cup[] = "cup";
  const char* move = tigetstr(cup);
  if (!move || move == reinterpret_cast<char*>(-1)) {
    const char* env = termType ? termType : std::getenv("TERM");
    Release();
    delscreen(impl_->screen);
    delete impl_;
    impl_ = nullptr;
    throw RunError(std::string("The terminal type \"") + (env ? env : "") +
                   "\" cannot place the cursor; VEXO needs a full-screen terminal.");
  }
  char ss[] = "Ss", se[] = "Se";
  const char* cap = tigetstr(ss);
  if (cap && cap != reinterpret_cast<char*>(-1)) impl_->cursorShapeCap = cap;
  cap = tigetstr(se);
  if (cap && cap != reinterpret_cast<char*>(-1)) impl_->cursorResetCap = cap;
  // Until the first endwin, curses hands every cursor movement to the
  // terminal at once, so a frame went out in some fifty writes; after a
  // leave and return, made here before anything is drawn, it goes out in
  // one.
  endwin();
  refresh();
  curs_set(0);
  g_active = this;
  released_ = false;
  full_ = true;
}

TerminalConsole::~TerminalConsole() {
  if (!impl_) return;
  Release();
  if (g_active == this) g_active = nullptr;
  delscreen(impl_->screen);
  delete impl_;
}

void TerminalConsole::Release() {
  if (!impl_ || released_) return;
  set_term(impl_->screen);
  if (impl_->cursorResetCap) SendNow(impl_->cursorResetCap);
  curs_set(1);
  endwin();
  released_ = true;
  shownCursorMode_ = -1;
}

void TerminalConsole::Resume() {
  if (!released_) return;
  released_ = false;
  g_active = this;
  refresh();
  clearok(curscr, TRUE);
  full_ = true;
}

bool TerminalConsole::TooSmall() const {
  return LINES < kScreenRows || COLS < kScreenCols;
}

void TerminalConsole::DrawNotice() {
  erase();
  const std::string notice[] = {
      "VEXO needs a terminal of at least 80 x 25 characters.",
      "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Please enlarge the window.",
  };
  int row = LINES / 2 - 1;
  for (const std::string& text : notice) {
    int col = COLS > static_cast<int>(text.size()) ? (COLS - static_cast<int>(text.size())) / 2 : 0;
    if (row >= 0 && row < LINES) mvaddnstr(row, col, text.c_str(), COLS - col);
    ++row;
  }
  curs_set(0);
  shownCursorMode_ = 0;
  refresh();
  noticeShown_ = true;
  full_ = true;
}

void TerminalConsole::DrawCells(bool all) {
  // Row by row, the span from the first to the last changed cell in one
  // call: cells in between that did not change are handed over again, and
  // curses sends nothing for them. A call per cell costs far more than the
  // cells themselves.
  cchar_t cells[kScreenCols];
  for (int row = 0; row < kScreenRows; ++row) {
    int first = kScreenCols, last = -1;
    for (int col = 0; col < kScreenCols; ++col) {
      const int i = (row * kScreenCols + col) * 2;
      if (!all && shown_[i] == wanted_[i] && shown_[i + 1] == wanted_[i + 1]) continue;
      first = std::min(first, col);
      last = col;
    }
    for (int col = first; col <= last; ++col) {
      const int i = (row * kScreenCols + col) * 2;
      const uint8_t ch = wanted_[i], at = wanted_[i + 1];
      shown_[i] = ch;
      shown_[i + 1] = at;
      wchar_t wc[2] = {
          utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(ch)) : static_cast<wchar_t>(AsciiFor(ch)),
          0};
      setcchar(&cells[col - first], wc, impl_->attrs[at], impl_->pairs[at], nullptr);
    }
    // Unlike adding characters one by one, this leaves the cursor where it
    // is, so the bottom-right cell needs no special case.
    if (last >= first) mvadd_wchnstr(row, first, cells, last - first + 1);
  }
}

void TerminalConsole::SendNow(const char* sequence) {
  // Written to the terminal's own descriptor after what curses has sent:
  // curses writes there directly, and putp() would leave the sequence in
  // the C library's buffer of standard output until the program ends.
  if (!sequence) return;
  std::fflush(impl_->out);
  const int fd = fileno(impl_->out);
  for (size_t done = 0, n = std::strlen(sequence); done < n;) {
    const ssize_t w = ::write(fd, sequence + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // a terminal that has gone away; the next wait ends the program
    done += static_cast<size_t>(w);
  }
}

void TerminalConsole::PlaceCursor() {
  int mode = 0;
  if (cursorVisible_) mode = shape_.start <= 1 ? 2 : 1;  // full block : half block
  if (mode != shownCursorMode_) {
    if (mode == 0) {
      curs_set(0);
    } else if (impl_->cursorShapeCap) {
      curs_set(1);
      // DECSCUSR: 2 steady block, 4 steady underline (the nearest to a half
      // block that terminals have); sent after the next refresh.
      const char* style = tiparm(impl_->cursorShapeCap, mode == 2 ? 2 : 4);
      pendingCursorStyle_ = style ? style : "";
    } else if (mode == 1 || curs_set(2) == ERR) {
      // Without a cursor-style capability the two visibilities stand for
      // the shapes: very visible (cvvis, a block on most such terminals)
      // for overtype, normal (cnorm) for insert mode.
      curs_set(1);
    }
    shownCursorMode_ = mode;
  }
  move(cursorRow_ - 1, cursorCol_ - 1);
}

void TerminalConsole::Refresh() {
  refresh();
  if (pendingCursorStyle_.empty()) return;
  SendNow(pendingCursorStyle_.c_str());
  pendingCursorStyle_.clear();
}

void TerminalConsole::Present(const DisplayMemory& screen) {
  if (!impl_) return;
  set_term(impl_->screen);
  Resume();
  std::memcpy(wanted_.data(), screen.Bytes(), wanted_.size());
  cursorRow_ = screen.CursorRow();
  cursorCol_ = screen.CursorCol();
  cursorVisible_ = screen.CursorVisible();
  shape_ = screen.Shape();
  haveScreen_ = true;
  if (TooSmall()) {
    DrawNotice();
    return;
  }
  if (noticeShown_) {
    erase();
    noticeShown_ = false;
  }
  DrawCells(full_);
  full_ = false;
  PlaceCursor();
  Refresh();
}

bool TerminalConsole::ReadInput(int timeoutMs) {
  timeout(timeoutMs);
  int ch = getch();
  if (ch == ERR) {
    // A wait without a time limit ends in ERR only when a signal broke it
    // or the terminal has gone; many in a row mean the terminal has gone,
    // and waiting on would spin for ever.
    if (timeoutMs < 0 && ++failedWaits_ > 100) {
      Release();
      std::fprintf(stderr, "VEXO: the terminal has gone away; the program ends.\n");
      std::exit(1);
    }
    return false;
  }
  failedWaits_ = 0;
  if (ch == KEY_RESIZE) {
    full_ = true;
    clearok(curscr, TRUE);
    if (TooSmall()) {
      DrawNotice();
    } else if (haveScreen_) {
      if (noticeShown_) erase();
      noticeShown_ = false;
      DrawCells(true);
      full_ = false;
      PlaceCursor();
      Refresh();
    }
    return true;
  }
  if (ch >= 0 && ch <= 255) decoder_.Push(static_cast<uint8_t>(ch));
  return true;
}

std::optional<Key> TerminalConsole::TakeKey() {
  while (std::optional<KeyDecoder::Event> e = decoder_.Next()) {
    if (e->kind == KeyDecoder::Event::kBeep) {
      Beep();
      continue;
    }
    return e->key;
  }
  return std::nullopt;
}

Key TerminalConsole::WaitKey(const DisplayMemory& screen) {
  Present(screen);
  if (!impl_) return Key(1, kEsc);
  for (;;) {
    if (std::optional<Key> k = TakeKey()) {
      if (!TooSmall()) return *k;
      continue;  // nobody can see what the key would do
    }
    if (!ReadInput(decoder_.Waiting() ? kEscWaitMs : -1) && decoder_.Waiting()) decoder_.Flush();
  }
}

Key TerminalConsole::PollKey() {
  if (!impl_ || released_) return {};
  set_term(impl_->screen);
  while (!decoder_.Ready() && ReadInput(0)) {
  }
  if (!decoder_.Ready() && decoder_.Waiting() && !ReadInput(kEscWaitMs)) decoder_.Flush();
  if (TooSmall()) {
    while (TakeKey()) {
    }
    return {};
  }
  std::optional<Key> k = TakeKey();
  return k ? *k : Key{};
}

void TerminalConsole::Beep() {
  if (!impl_ || released_) return;
  set_term(impl_->screen);
  beep();
}

}  // namespace vexo
