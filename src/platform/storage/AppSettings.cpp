/*
 * Loads the JSON settings file into one object shared by the whole program and remembers where the
 * file was, so that relative paths inside it can be resolved. Load checks the file, parses it and
 * hands it to Reader, which matches each key against a table of fields bound to a local copy; the
 * copy replaces the shared object at the end. One bad value costs a warning and keeps its default,
 * while a file that cannot be used as a whole makes Load return false with all defaults in place.
 * Current and ResolvePath read what the last Load left, and nothing here locks, so Load belongs
 * before other threads use them.
 */
#include "platform/storage/AppSettings.h"

#include "platform/storage/Debug.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace Platform
{

namespace
{

// 64 KiB. The check refuses what is larger, so a file of exactly 65536 bytes passes. The type is
// the one file_size returns.
constexpr std::uintmax_t MAX_PEM_FILE_BYTES = std::uintmax_t{64} * 1024;
constexpr std::uintmax_t MAX_SETTINGS_BYTES = std::uintmax_t{1024} * 1024;
// The test adverts' delays and durations, and the revenue one reports.
constexpr double MAX_SECONDS = 3600;
constexpr double MAX_REVENUE = 1000;

// Made on the first call, so it is ready however early in the program's start it is asked for.
// Callers outside get it as const through Current.
AppSettings& Mutable()
{
    static AppSettings settings;
    return settings;
}

// Empty until the first Load; a relative path resolved before then stays relative to the working
// folder.
std::filesystem::path& LoadedFile()
{
    static std::filesystem::path file;
    return file;
}

// Reads one JSON object into fields; knows each key's path for messages that name the key, never its value.
class Reader
{
public:
    explicit Reader(std::filesystem::path file) : _file(std::move(file)) {}

    using Handler = std::function<void(const nlohmann::json& value, const std::string& path)>;
    // One known key and what to do with its value. The handlers made below hold the Reader's
    // address and a reference to their target, so both must outlive the table; `key` is a bare
    // pointer and is given literals.
    struct Field
    {
        const char* key;
        Handler handle;
    };

    // Walks the keys in the file, not those in the table, so a missing key leaves its default
    // without a message and an unknown one is named in a warning. Sections call back into this for
    // their own level.
    void Object(const nlohmann::json& object, const std::string& path, const std::vector<Field>& fields) const
    {
        if (!object.is_object())
        {
            WrongType(path, "an object");
            return;
        }
        for (const auto& [key, value] : object.items())
        {
            const Field* field = nullptr;
            for (const Field& candidate : fields)
            {
                if (key == candidate.key)
                {
                    field = &candidate;
                    break;
                }
            }
            // Builds the dotted name for messages: "test" inside "ads" with key "fillRate" becomes
            // "ads.test.fillRate". The root's path is empty and adds no leading dot.
            std::string keyPath = path;
            if (!keyPath.empty())
            {
                keyPath += '.';
            }
            keyPath += key;
            if (!field)
            {
                Debug::LogWarning("SETTINGS: unknown key '" + keyPath + "' in " + _file.string() + " ignored");
                continue;
            }
            field->handle(value, keyPath);
        }
    }

    // Takes strings alone: a number is not converted, and an empty string counts as a value and
    // replaces the default.
    Field Text(const char* key, std::string& target) const
    {
        return {key, [this, &target](const nlohmann::json& value, const std::string& path)
                {
                    if (value.is_string())
                    {
                        target = value.get<std::string>();
                        return;
                    }
                    WrongType(path, "a string");
                }};
    }

    // A number from `least` to `most`: the test adverts turn these into delays and chances, and a number past a
    // float's range would make that conversion undefined.
    Field Number(const char* key, double& target, double least, double most) const
    {
        return {key, [this, &target, least, most](const nlohmann::json& value, const std::string& path)
                {
                    if (value.is_number())
                    {
                        const double number = value.get<double>();
                        // Both ends are allowed. A value outside is not clamped: a fillRate of 1.5
                        // is reported and the default stays.
                        if (number >= least && number <= most)
                        {
                            target = number;
                            return;
                        }
                    }
                    // The joined text is a temporary that lives until this statement ends, so its
                    // c_str() is still valid inside WrongType.
                    WrongType(path, ("a number from " + Decimal(least) + " to " + Decimal(most)).c_str());
                }};
    }

    // PEM text inline, or "@file" relative to the settings file.
    Field Pem(const char* key, std::string& target) const
    {
        return {key, [this, &target](const nlohmann::json& value, const std::string& path)
                {
                    if (!value.is_string())
                    {
                        WrongType(path, "a string");
                        return;
                    }
                    const std::string& text = value.get_ref<const std::string&>();
                    // The empty test must come first, as front() on an empty string is undefined.
                    // Text without the leading '@' is taken as the key itself.
                    if (text.empty() || text.front() != '@')
                    {
                        target = text;
                        return;
                    }
                    // The path is what follows the '@'. A failed read comes back as empty text,
                    // which replaces the target, whereas a wrong type leaves it alone.
                    target = ReadKeyFile(text.substr(1), path);
                }};
    }

    // Nests one table in another: the handler owns its fields and passes them to Object with the
    // path so far.
    Field Section(const char* key, std::vector<Field> fields) const
    {
        return {key, [this, fields = std::move(fields)](const nlohmann::json& value, const std::string& path)
                { Object(value, path, fields); }};
    }

private:
    // A stream writes 3600 as "3600", where std::to_string would give "3600.000000".
    static std::string Decimal(double value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    // Its message holds true because handlers call it without touching their target, which Load
    // starts from the defaults.
    void WrongType(const std::string& path, const char* expected) const
    {
        Debug::LogWarning("SETTINGS: '" + path + "' in " + _file.string() + " must be " + expected +
                          "; using the default");
    }

    std::string ReadKeyFile(const std::filesystem::path& given, const std::string& path) const
    {
        // With settings in /etc/game/settings.json, "keys/a.pem" is read from
        // /etc/game/keys/a.pem, whatever the working folder is.
        const std::filesystem::path keyFile = given.is_absolute() ? given : _file.parent_path() / given;
        std::error_code error;
        // Only a plain file: a device named here (/dev/zero, say) would be read for ever.
        const bool plain = std::filesystem::is_regular_file(keyFile, error);
        // The size is asked for a plain file only; for the rest, `!plain` below decides and the 0
        // is not used.
        const std::uintmax_t size = plain ? std::filesystem::file_size(keyFile, error) : 0;
        if (!plain || error || size > MAX_PEM_FILE_BYTES)
        {
            Debug::LogError("SETTINGS: cannot read the key file " + keyFile.string() + " for '" + path + "'" +
                            (error    ? ": " + error.message()
                             : !plain ? std::string(": not a file")
                                      : std::string(": larger than a PEM key")));
            return {};
        }
        std::ifstream in(keyFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Catches a file that could not be opened. An empty file marks `text` as failed, not `in`,
        // so it gives an empty key without a message.
        if (!in)
        {
            Debug::LogError("SETTINGS: cannot read the key file " + keyFile.string() + " for '" + path + "'");
            return {};
        }
        return text.str();
    }

    std::filesystem::path _file;
};

// Gives nothing for a variable that is unset, empty or relative; a relative one would make the
// result depend on the working folder.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value || !std::filesystem::path(value).is_absolute())
    {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

// Returns false when the file cannot be used, or is missing though `required`; a missing optional
// file is a success with defaults. Settings are reset first, so a failed call leaves defaults and
// not the values of an earlier Load.
bool AppSettings::Load(const std::filesystem::path& file, bool required)
{
    AppSettings& current = Mutable();
    current = AppSettings();
    LoadedFile() = file;

    const std::string named = "the settings file '" + file.string() + "'";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
    {
        if (required)
        {
            Debug::LogError("SETTINGS: " + named + " does not exist");
            return false;
        }
        Debug::Log("SETTINGS: no settings file at " + file.string() + "; using defaults");
        return true;
    }
    if (std::filesystem::is_directory(status))
    {
        Debug::LogError("SETTINGS: " + named + " is a folder, not a file");
        return false;
    }
    // On failure file_size returns the largest possible number, which would look too big, so
    // `error` is tested after the call. A file whose size cannot be told goes on to be read.
    if (std::filesystem::file_size(file, error) > MAX_SETTINGS_BYTES && !error)
    {
        Debug::LogError("SETTINGS: " + named + " is larger than a settings file may be");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
    {
        text << in.rdbuf();
    }
    // An empty file passes this test and is turned down below as invalid JSON.
    if (!in || in.bad())
    {
        Debug::LogError("SETTINGS: cannot read " + named + ": " + std::generic_category().message(errno));
        return false;
    }
    // Parse without exceptions: the library's message quotes the text around the error, which may be a secret.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded())
    {
        Debug::LogError("SETTINGS: " + named + " is not valid JSON");
        return false;
    }
    // A file holding just [] is valid JSON. Reader would merely warn about it and Load would
    // succeed, so it is refused here.
    if (!root.is_object())
    {
        Debug::LogError("SETTINGS: " + named + " is not a JSON object");
        return false;
    }

    AppSettings loaded;
    const Reader reader(file);
    // This table decides which keys exist: a setting added to AppSettings but not here is reported
    // as unknown and ignored. `reader` and `loaded` are locals that outlast the call, as the
    // handlers need.
    reader.Object(
        root, "",
        {
            reader.Section(
                "ads",
                {
                    reader.Text("sdkKey", loaded.ads.sdkKey),
                    reader.Text("bannerUnitId", loaded.ads.bannerUnitId),
                    reader.Text("interstitialUnitId", loaded.ads.interstitialUnitId),
                    reader.Text("rewardedUnitId", loaded.ads.rewardedUnitId),
                    reader.Section("test",
                                   {
                                       reader.Number("initSeconds", loaded.ads.test.initSeconds, 0, MAX_SECONDS),
                                       reader.Number("loadSeconds", loaded.ads.test.loadSeconds, 0, MAX_SECONDS),
                                       reader.Number("fillRate", loaded.ads.test.fillRate, 0, 1),
                                       reader.Number("displayFailureRate", loaded.ads.test.displayFailureRate, 0, 1),
                                       reader.Number("revenue", loaded.ads.test.revenue, 0, MAX_REVENUE),
                                       reader.Text("country", loaded.ads.test.country),
                                       reader.Number("adSeconds", loaded.ads.test.adSeconds, 0, MAX_SECONDS),
                                   }),
                }),
            reader.Section("reporting",
                           {
                               reader.Text("apiBaseUrl", loaded.reporting.apiBaseUrl),
                               reader.Text("adsInfoUrl", loaded.reporting.adsInfoUrl),
                               reader.Text("apiToken", loaded.reporting.apiToken),
                               reader.Pem("clientPublicKey", loaded.reporting.clientPublicKey),
                               reader.Pem("serverPublicKey", loaded.reporting.serverPublicKey),
                               reader.Text("caFile", loaded.reporting.caFile),
                           }),
            reader.Section("companion",
                           {
                               reader.Text("userId", loaded.companion.userId),
                               reader.Text("refCode", loaded.companion.refCode),
                           }),
            reader.Section("remoteConfig",
                           {
                               reader.Text("source", loaded.remoteConfig.source),
                           }),
        });
    // Moves into the same object, so references taken from Current earlier now see the new values.
    current = std::move(loaded);
    return true;
}

std::string AppSettings::ResolvePath(const std::string& path)
{
    const std::filesystem::path given(path);
    if (path.empty() || path.find("://") != std::string::npos || given.is_absolute())
    {
        return path;
    }
    return (LoadedFile().parent_path() / given).string();
}

const AppSettings& AppSettings::Current()
{
    return Mutable();
}

// Prefers XDG_CONFIG_HOME, then .config under HOME, then .config under the working folder.
std::filesystem::path AppSettings::DefaultPath()
{
    if (auto configHome = AbsoluteFromEnvironment("XDG_CONFIG_HOME"))
    {
        return *configHome / "solitaire" / "settings.json";
    }
    std::error_code error;
    const auto home = AbsoluteFromEnvironment("HOME");
    // The argument of value_or is worked out even when HOME is set, so the form of current_path
    // that reports through `error` keeps a lost working folder from throwing.
    return home.value_or(std::filesystem::current_path(error)) / ".config" / "solitaire" / "settings.json";
}

} // namespace Platform
