// Runs the program under a name from a temporary folder and collects its
// exit status and output.
#include "program_run.h"
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <fstream>
#include <sstream>
#include "x_session.h"

// The inherited environment, which Program_start copies entry by entry, leaving out the display
// variables.
extern char** environ;

namespace {

// The result is the stream state after an explicit flush, so a file that cannot be created, or
// bytes that cannot be written, give false. An empty string makes an empty file.
bool Text_save(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// Only the text's tail is lowered, so the suffix must be given in lower case: "PROG.EXE" ends in
// ".exe", but no text ends in ".EXE". An empty suffix always matches.
bool Suffix_has(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (std::size_t k = 0; k < suffix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + k])) != suffix[k])
            return false;
    return true;
}

// Drops each CR that a LF follows and keeps every other CR: "a\r\r\nb" becomes "a\r\nb", and a CR
// at the very end stays.
std::string Crlf_unix(const std::string& text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n'))
            out += text[k];
    return out;
}

// The program's link, its DLLs' links and the picture file in a fresh folder.
bool Folder_fill(const Program_setup& setup, const std::string& root, const std::string& folder,
                 const std::string& link)
{
    // With picture_file empty and name "picture", this is <folder>/picture.txt.
    const std::string picture_path =
        folder + "/" + (setup.picture_file.empty() ? setup.name + ".txt" : setup.picture_file);
    std::string executable = setup.executable;
    // The copy goes in the root, not in the pictures folder. The root, which mkdtemp makes 0700,
    // is opened so that the other user can reach both.
    if (setup.user) {
        chmod(root.c_str(), 0755);
        executable = root + "/program-copy";
        std::error_code failed;
        // The root is fresh, so copy_file finds no file in the way. Any failure ends the setup.
        std::filesystem::copy_file(setup.executable, executable, failed);
        if (failed) {
            std::fprintf(stderr, "program_run: copy %s: %s\n", setup.executable.c_str(), failed.message().c_str());
            return false;
        }
    }
    if (symlink(executable.c_str(), link.c_str()) != 0) {
        std::fprintf(stderr, "program_run: symlink %s: %s\n", link.c_str(), std::strerror(errno));
        return false;
    }
    // Entries come from the original executable's folder even when a copy runs. Listing or linking
    // errors are ignored, so a missing DLL shows only when the program runs.
    if (Program_windows(setup)) {
        // What the zip lays beside the programs: the DLLs, the fonts and the
        // catalogues (share), which a program finds in its own folder.
        std::error_code ignored;
        const auto beside = std::filesystem::path(setup.executable).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(beside, ignored)) {
            const std::string name = entry.path().filename().string();
            // The suffixes match in any case, but "share" matches only exactly.
            if (Suffix_has(name, ".dll") || Suffix_has(name, ".ttf") || Suffix_has(name, ".otf") || name == "share")
                std::filesystem::create_symlink(entry.path(), folder + "/" + name, ignored);
        }
    }
    // Only the first of these that is set applies: a FIFO, then a folder, then picture_make, then
    // the picture bytes. With none of them set, no file is made at all.
    if (setup.picture_fifo) {
        if (mkfifo(picture_path.c_str(), 0644) != 0) {
            std::fprintf(stderr, "program_run: mkfifo: %s\n", std::strerror(errno));
            return false;
        }
    } else if (setup.picture_folder) {
        mkdir(picture_path.c_str(), 0755);
    } else if (setup.picture_make) {
        setup.picture_make(picture_path);
    } else if (setup.picture && !Text_save(picture_path, *setup.picture)) {
        std::fprintf(stderr, "program_run: cannot write %s\n", picture_path.c_str());
        return false;
    }
    return true;
}

// Each name carries its '=', so only exact variables match: "DISPLAY=:1" is dropped, and
// "DISPLAY_EXTRA=1" is kept.
bool Environment_dropped(const char* entry)
{
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="})
        if (std::strncmp(entry, name, std::strlen(name)) == 0)
            return true;
    return false;
}

}  // namespace

// An empty variable counts as unset. TINTORA_PROGRAM is the build's own path.
std::string Program_default()
{
    const char* asked = std::getenv("TINTORA_E2E_PROGRAM");
    return asked && *asked ? asked : TINTORA_PROGRAM;
}

bool Program_windows(const Program_setup& setup)
{
    return Suffix_has(setup.executable, ".exe");
}

// Words split at any whitespace, with no quoting, so "wine64 --opt" gives two words and a launcher
// path with a blank cannot be given. An unset variable gives no words.
std::vector<std::string> Program_launcher()
{
    std::vector<std::string> words;
    const char* asked = std::getenv("TINTORA_E2E_LAUNCHER");
    std::istringstream in(asked ? asked : "");
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Expects an absolute path: "/tmp/a/b" becomes "Z:\tmp\a\b".
std::string Path_windows(const std::string& path)
{
    std::string named = "Z:" + path;
    for (char& c : named)
        if (c == '/')
            c = '\\';
    return named;
}

// A file that cannot be opened gives an empty string.
std::string File_slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

Program_run Program_start(const Program_setup& setup)
{
    Program_run run;
    char root_template[] = "/tmp/tintora-run-XXXXXX";
    // On failure the run keeps pid -1 and an empty root, so Program_stop has nothing to remove.
    if (!mkdtemp(root_template)) {
        std::fprintf(stderr, "program_run: mkdtemp: %s\n", std::strerror(errno));
        return run;
    }
    run.root = root_template;
    run.windows = Program_windows(setup);
    // realpath resolves symlinks (for example, /tmp itself being a link), so folder matches the
    // program's own view of its working directory. If realpath fails, the unresolved path is kept.
    char resolved[PATH_MAX];
    std::string link = setup.executable;
    // An existing folder is used as it is: the link stays the executable's own path, and
    // Folder_fill is not called.
    if (!setup.folder.empty()) {
        run.folder = realpath(setup.folder.c_str(), resolved) ? resolved : setup.folder;
        run.folder_named = run.windows ? Path_windows(run.folder) : run.folder;
    } else {
        const std::string folder = run.root + "/pictures";
        mkdir(folder.c_str(), 0755);
        run.folder = realpath(folder.c_str(), resolved) ? resolved : folder;
        run.folder_named = run.windows ? Path_windows(run.folder) : run.folder;
        link = run.folder + "/" + setup.name + (run.windows ? ".exe" : "");
        // A failed fill leaves pid -1 but root set, so Program_stop still removes whatever was
        // made.
        if (!Folder_fill(setup, run.root, run.folder, link))
            return run;
    }

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!Environment_dropped(*entry))
            environment.emplace_back(*entry);
    if (setup.display)
        environment.push_back("DISPLAY=" + *setup.display);
    // A variable the setup gives takes the place of the one inherited, as
    // the C library would read only the first of two.
    for (const auto& [name, value] : setup.environment) {
        // The prefix includes '=', so setting LANG does not remove LANGUAGE.
        const std::string prefix = name + "=";
        std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(prefix); });
        environment.push_back(prefix + value);
    }
    // These pointers refer into environment's strings, which are not touched again before exec.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string out_path = run.root + "/stdout";
    const std::string err_path = run.root + "/stderr";
    // Taken before fork so that the child can tell whether its parent is still the test program.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // If the test program died between fork and prctl, the death signal would never come. The
        // parent check below catches that case, and the child leaves at once.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        // The exit codes tell which stage failed: 126 for opening the files or changing directory,
        // 125 for switching to the user, and 127 for exec.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(run.folder.c_str()) != 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Supplementary groups and the gid are changed before setuid, since once the uid is
        // dropped the process may no longer change them. The uid doubles as the gid.
        if (setup.user && (setgroups(0, nullptr) != 0 || setgid(*setup.user) != 0 || setuid(*setup.user) != 0))
            _exit(125);
        std::vector<std::string> words = run.windows ? Program_launcher() : std::vector<std::string>{};
        words.insert(words.end(), setup.through.begin(), setup.through.end());
        // Only the first "{folder}" is replaced; 8 is its length.
        std::string command = setup.command.empty() ? link : setup.command;
        if (const auto at = command.find("{folder}"); at != std::string::npos)
            command.replace(at, 8, run.folder_named);
        words.push_back(command);
        words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // When launcher or through words come before the command, argv[0] is such a word, looked
        // up on PATH: {"wine", link} runs wine. Otherwise argv[0] is the command and the link
        // itself is executed, so the program can be given a name other than its path.
        if (words.size() > 1 + setup.arguments.size())
            execvpe(argv[0], argv.data(), envp.data());
        else
            execve(link.c_str(), argv.data(), envp.data());
        // Standard error is already the run's stderr file, so this message is read there through
        // Program_stderr.
        std::fprintf(stderr, "program_run: exec %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0) {
        std::fprintf(stderr, "program_run: fork: %s\n", std::strerror(errno));
        return run;
    }
    // Only here is pid set; every earlier return leaves it at -1.
    run.pid = pid;
    return run;
}

void Program_display_language_only(Program_setup& setup)
{
    // Replaces any words already in through. With the loop below, the line becomes cmd /c set
    // LANGUAGE=& set LC_ALL=& set LC_MESSAGES=& set LANG=& followed by the command.
    setup.through = {"cmd", "/c"};
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // "set NAME=&" with nothing between '=' and '&': the variable is gone,
    // not set to a blank ('&', not "&&": taking away a variable that is not
    // there may count as a failure). Each word without a blank, so that
    // Wine hands it on to the command prompt as it is.
    for (const char* name : names) {
        setup.through.push_back("set");
        setup.through.push_back(std::string(name) + "=&");
    }
    // Without a folder the program runs as the <name>.exe link that Folder_fill makes. In an
    // existing folder it runs under its own file name.
    const std::string file = setup.folder.empty() ? setup.name + ".exe"
                                                  : std::filesystem::path(setup.executable).filename().string();
    // Program_start puts folder_named in place of "{folder}", giving, for example,
    // Z:\tmp\tintora-run-abc123\pictures\picture.exe.
    setup.command = "{folder}\\" + file;
}

bool Program_running(Program_run& run)
{
    // A run that never started, or one already reaped, counts as not running.
    if (run.pid <= 0 || run.exited)
        return false;
    // Seen ended but not yet reaped, its /proc entry still tells what it read.
    siginfo_t info{};
    // info starts zeroed, and WNOHANG leaves si_pid at 0 while the child has not ended. WNOWAIT
    // leaves an ended child unreaped, so its /proc entry can still be read below.
    if (waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != run.pid)
        return true;
    std::ifstream io("/proc/" + std::to_string(run.pid) + "/io");
    std::string key;
    long long value = -1;
    // rchar stays -1 when the io file cannot be read.
    while (io >> key >> value)
        if (key == "rchar:")
            run.rchar = value;
    int status = 0;
    // This is the reaping; from here the pid may be reused.
    waitpid(run.pid, &status, 0);
    run.exited = true;
    // A normal exit gives its code; a signal gives 128 plus its number, for example 137 for
    // SIGKILL.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

bool Program_wait(Program_run& run, double seconds)
{
    // True only once this process has reaped the program. A run that never started is not running,
    // yet it never exited, so it gives false.
    return Wait_until(seconds, [&] { return !Program_running(run); }) && run.exited;
}

void Program_stop(Program_run& run)
{
    // Program_running reaps a program that has already ended, so only one still alive is killed.
    // Its status is then set to 137 whatever waitpid reported.
    if (Program_running(run)) {
        kill(run.pid, SIGKILL);
        int status = 0;
        waitpid(run.pid, &status, 0);
        run.exited = true;
        run.status = 128 + SIGKILL;
    }
    // Removing the root also removes stdout and stderr, so outputs must be read before stopping.
    // root is cleared, so a second call does nothing more.
    if (!run.root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(run.root, ignored);
        run.root.clear();
    }
}

// file names a file inside the root, "stdout" or "stderr". After Program_stop this gives an empty
// string.
std::string Program_output_raw(const Program_run& run, const std::string& file)
{
    return File_slurp(run.root + "/" + file);
}

std::string Program_stdout(const Program_run& run)
{
    const std::string text = Program_output_raw(run, "stdout");
    return run.windows ? Crlf_unix(text) : text;
}

std::string Program_stderr(const Program_run& run)
{
    const std::string text = Program_output_raw(run, "stderr");
    return run.windows ? Crlf_unix(text) : text;
}

namespace {

// The value of one "Name:" line of /proc/PID/status, empty when there is none.
std::string Status_field(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // rfind at position 0 is a prefix test. The value keeps the whitespace after the colon, for
    // example "\t  1234 kB" for VmHWM, which stoull and stol skip.
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return line.substr(name.size() + 1);
    return "";
}

}  // namespace

bool Program_catches(const Program_run& run, int signal)
{
    // Only a started program that is not yet reaped has a /proc entry worth reading.
    if (run.pid <= 0 || run.exited)
        return false;
    const std::string caught = Status_field(run.pid, "SigCgt");
    // SigCgt is a hex mask with bit n-1 for signal n. SIGTERM, 15, is bit 14, 0x4000, so a mask of
    // "0000000180004002" catches both SIGINT and SIGTERM.
    return !caught.empty() && (std::stoull(caught, nullptr, 16) >> (signal - 1)) & 1;
}

long Program_peak_kb(const Program_run& run)
{
    if (run.pid <= 0 || run.exited)
        return 0;
    const std::string peak = Status_field(run.pid, "VmHWM");
    // stol stops at " kB", so "\t  52344 kB" gives 52344.
    return peak.empty() ? 0 : std::stol(peak);
}
