/*
 * Holds one configuration document for the whole process and answers lookups by path. UseKeys and
 * LoadKeys replace the document; the first read loads the default one if neither has run. GetKey
 * and GetArray both go through Walk, then check the kind of value found and return a copy.
 */
#include "game/services/PluginInterface.h"

#include <mutex>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/services/KeysDocument.h"

namespace klonky {
namespace {

// An unset document means nothing was loaded yet, while an empty object stands for a failed load.
struct KeysState {
    std::mutex mutex;
    std::optional<nlohmann::json> document;
    bool logged = false;  // the tree goes to the log once, when it is first read
};

KeysState& Keys() {
    static KeysState state;
    return state;
}

// The caller must hold the mutex. Clearing the flag makes the next read log the new tree.
void Use(KeysState& state, nlohmann::json document) {
    state.document = std::move(document);
    state.logged = false;
}

// The shipped document, for a reader that comes before the content was handed over.
const nlohmann::json& Document() {
    KeysState& state = Keys();
    std::lock_guard lock(state.mutex);
    if (!state.document) {
        try {
            Use(state, LoadKeysDocument(Content::DefaultDirectory()).Root);
        } catch (const ContentError& e) {
            Log::Error(std::string("The configuration document cannot be read: ") + e.what());
            // Storing an empty object keeps later reads from trying the load again; each path then
            // fails at its first member.
            state.document = nlohmann::json::object();
        }
    }
    if (!state.logged) Log::Info("Keys = " + state.document->dump());
    state.logged = true;
    return *state.document;
}

}  // namespace

void PluginInterface::UseKeys(nlohmann::json document) {
    KeysState& state = Keys();
    std::lock_guard lock(state.mutex);
    Use(state, std::move(document));
}

void PluginInterface::LoadKeys(const std::filesystem::path& contentDir) {
    try {
        UseKeys(LoadKeysDocument(contentDir).Root);
    } catch (const ContentError& e) {
        Log::Error(std::string("The configuration document cannot be read: ") + e.what());
        UseKeys(nlohmann::json::object());
    }
}

// Follows the path one member at a time: "Consent/LocationEndpoint" first steps into "Consent",
// then returns the value of "LocationEndpoint". Null means a member was missing, or a value on the
// way was not an object.
const nlohmann::json* PluginInterface::Walk(std::string_view path, bool logSteps) {
    const nlohmann::json* value = &Document();
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string name(path.substr(start, end == std::string_view::npos ? end : end - start));
        if (!value->is_object() || !value->contains(name)) {
            Log::Error("Keys: there is no value at \"" + std::string(path) + "\"");
            return nullptr;
        }
        value = &(*value)[name];
        if (end == std::string_view::npos) return value;
        // Reached only for values passed on the way; the last one has already been returned.
        if (logSteps) Log::Info(value->dump());
        start = end + 1;
    }
}

std::string PluginInterface::GetKey(std::string_view path) {
    const nlohmann::json* value = Walk(path, false);
    if (!value) return "";
    if (!value->is_string()) {
        Log::Error("Keys: the value at \"" + std::string(path) + "\" is not a text");
        return "";
    }
    return value->get<std::string>();
}

std::optional<nlohmann::json> PluginInterface::GetArray(std::string_view path) {
    const nlohmann::json* value = Walk(path, true);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        Log::Error("Keys: the value at \"" + std::string(path) + "\" is not an array");
        return std::nullopt;
    }
    return *value;
}

}  // namespace klonky
