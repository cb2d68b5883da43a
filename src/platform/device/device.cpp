/*
 * Supplies device services on a desktop: opening addresses, saving pictures, alerts and a machine
 * id. Results go through the pending queue, which OnNextFrame and WhenDone fill and Pump empties,
 * so callbacks run from the frame loop and not inside the call that asked for them. Pump also
 * watches the opener programs that OpenAddress has started. Start sets the server's name and
 * whether anything may appear outside the game, and Stop drops the calls still waiting.
 */
#include "platform/device/device.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/device/pending.h"
#include "platform/web/back_end.h"

namespace vantorra::device {
namespace {

constexpr const char* kOwnPackage = "org.vantorra.game";

// One waiting callback. Without a request it runs at the next Pump, otherwise at the first Pump
// that finds the request done.
struct Pending {
    std::optional<web::Request> request;
    std::function<void()> call;
};

std::string serverName;
bool interactive = false;
constexpr std::size_t kAlertLineLength = 72;
bool editor = false;
std::vector<Pending> pending;
// The programs that open web addresses, until they end.
struct Opener {
    pid_t process;
    std::string address;
    std::function<void(const std::string&)> whenNotOpened;
};
std::vector<Opener> openers;

std::string Environment(const char* name, std::string fallback = {}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0' ? value : std::move(fallback);
}

// The desktop names the folder in a line such as XDG_PICTURES_DIR="$HOME/Pictures".
std::string PicturesFolder() {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    const std::string home = Environment("HOME", files::DataFolder());
    const std::string settings =
        files::Read(Environment("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs").value_or("");
    for (const std::string& line : strings::Split(settings, '\n')) {
        if (!line.starts_with(kKey)) continue;
        // With HOME as /home/me, the line above gives /home/me/Pictures.
        return strings::Replace(line.substr(kKey.size(), line.rfind('"') - kKey.size()), "$HOME", home);
    }
    return home + "/Pictures";
}

std::string FreePicturePath(const std::string& ending) {
    const DateTime::Calendar now = DateTime::Now().ToCalendar();
    const std::string stem = fmt::format("{}/Vantorra/{}-{:02}-{:02}_{:02}-{:02}-{:02}", PicturesFolder(), now.year,
                                         now.month, now.day, now.hour, now.minute, now.second);
    std::string path = stem + ending;
    // Names go down to the second, so a second picture within the same one gets "_2" before its
    // ending.
    for (int number = 2; files::Exists(path); ++number) {
        path = fmt::format("{}_{}{}", stem, number, ending);
    }
    return path;
}

bool StartOpener(std::string address, std::function<void(const std::string&)>& whenNotOpened) {
    std::string program = "xdg-open";
    // The argument list needs writable characters, which is why the program's name is a local
    // string and the address is taken by value.
    char* const arguments[]{program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // This must follow the opening of /dev/null, since it copies whatever standard output is by
    // then.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // A browser outlives the game, and must not hold on to its sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t opener = 0;
    const bool started = posix_spawnp(&opener, program.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) {
        // The callback is moved only when the program has started. After a failure the caller
        // still holds it and can queue it itself.
        openers.push_back({opener, std::move(address), std::move(whenNotOpened)});
    } else {
        log::Warning(fmt::format("{} could not be started, so nothing opens {}", program, address));
    }
    return started;
}

}  // namespace

void Start(std::string name, bool isInteractive) {
    serverName = std::move(name);
    interactive = isInteractive;
}

void Pump() {
    // The queue is swapped for an empty one first. Calls queued by a callback therefore wait for
    // the next Pump, and they cannot disturb the list being walked. Unfinished requests go back
    // into the new queue.
    for (Pending& item : std::exchange(pending, {})) {
        if (item.request && !item.request->IsDone()) {
            pending.push_back(std::move(item));
            continue;
        }
        try {
            // An exception is caught for each call, so one failing callback does not cost the
            // others their turn.
            item.call();
        } catch (const std::exception& error) {
            log::Fault(fmt::format("a device service's callback: {}", error.what()));
        }
    }
    std::erase_if(openers, [](Opener& opener) {
        int status = 0;
        // 0 means the program is still running. Any other result ends the watch, and waitpid also
        // clears away the ended process. If waitpid itself fails, status stays 0, which reads as a
        // normal exit.
        if (waitpid(opener.process, &status, WNOHANG) == 0) return false;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            log::Warning("Nothing here could open " + opener.address);
            if (opener.whenNotOpened) {
                // Queued and not called here, because the callback may open another address and so
                // add to openers while it is being scanned.
                OnNextFrame([call = std::move(opener.whenNotOpened), address = opener.address] { call(address); });
            }
        }
        return true;
    });
}

void Stop() {
    // The dropped callbacks are never called, so nobody should wait for one after this.
    pending.clear();
}

void OnNextFrame(std::function<void()> call) {
    pending.push_back({std::nullopt, std::move(call)});
}

void WhenDone(web::Request request, std::function<void(const web::Request&)> call) {
    // The request is held twice: once for Pump to poll and once to be handed to the callback.
    pending.push_back({request, [request, call = std::move(call)] { call(request); }});
}

const std::string& ServerName() {
    return serverName;
}

bool IsEditor() {
    return editor;
}

void SetEditor(bool isEditor) {
    editor = isEditor;
}

std::string UniqueId() {
    // Only a hash leaves this function, and the package name mixed into it makes it differ from a
    // plain hash of the machine's id. Without that id the data folder's path stands in, so moving
    // the folder changes the result.
    return strings::Md5Hex(kOwnPackage + files::Read("/etc/machine-id").value_or(files::DataFolder()));
}

void KeepScreenAwake(bool awake) {
    if (interactive) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void ShowAlert(const std::string& message) {
    if (!interactive) return;
    // The window of the X server's own message box does not wrap its text.
    const std::string text = strings::WrapWords(message, kAlertLineLength);
    // This blocks until the player closes the box.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Vantorra", text.c_str(), nullptr) != 0) {
        log::Warning(fmt::format("The message box could not be shown: {}", SDL_GetError()));
    }
}

std::string SiteRoot() {
    return web::ServerUrl("/");
}

bool IsWebAddress(std::string_view address) {
    // The bytes are compared as unsigned, so those of UTF-8 letters, 0x80 and up, are not taken
    // for control characters.
    const bool hasControls = std::any_of(address.begin(), address.end(), [](unsigned char byte) { return byte < ' '; });
    return !hasControls && (address.starts_with("http://") || address.starts_with("https://"));
}

bool OpenAddress(std::string_view address, std::function<void(const std::string& address)> whenNotOpened) {
    const std::string full = web::ServerUrl(address);
    // The check is made on the completed address, because xdg-open would also accept file paths
    // and other schemes.
    if (!IsWebAddress(full)) {
        log::Error("Refused to open " + full);
        return false;
    }
    log::Info("Opening " + full);
    // A session that is not interactive reports success without opening anything, and
    // whenNotOpened is not called.
    if (!interactive || StartOpener(full, whenNotOpened)) return true;
    if (whenNotOpened) OnNextFrame([call = std::move(whenNotOpened), full] { call(full); });
    return false;
}

void SharePicture(std::string bytes, std::string_view caption, std::function<void(const std::string&)> done) {
    // JPEG data begins with FF D8; anything else is saved as PNG without a check.
    const std::string ending = bytes.starts_with("\xFF\xD8") ? ".jpg" : ".png";
    std::string path = FreePicturePath(ending);
    // From here on an empty path stands for failure: it skips the caption and is what the callback
    // gets.
    if (!files::Write(path, bytes)) path.clear();
    if (!path.empty() && !caption.empty()) files::Write(path.substr(0, path.size() - ending.size()) + ".txt", caption);
    log::Info(path.empty() ? "The picture could not be saved" : "Picture saved as " + path);
    if (done) OnNextFrame([done, path] { done(path); });
}

List<std::string> InstalledPackages() {
    constexpr std::string_view kEnding = ".desktop";
    List<std::string> folders = strings::Split(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':');
    folders.Add(Environment("XDG_DATA_HOME", Environment("HOME") + "/.local/share"));
    List<std::string> packages;
    for (const std::string& folder : folders) {
        for (const std::string& entry : files::Below(folder + "/applications", kEnding)) {
            // An entry in a subfolder joins its parts with dashes: "kde/viewer.desktop" becomes
            // "kde-viewer".
            packages.Add(strings::Replace(entry.substr(0, entry.size() - kEnding.size()), "/", "-"));
        }
    }
    return packages;
}

void AskOwnPackageName(std::function<void(const std::string&)> done) {
    OnNextFrame([done = std::move(done)] { done(kOwnPackage); });
}

}  // namespace vantorra::device
