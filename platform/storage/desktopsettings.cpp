// GLib's C API only: no Qt header here, so Qt's `signals` macro never meets
// GLib's struct members of that name. GIO's header gives the types; its
// functions come from dlsym.
#include "platform/storage/desktopsettings.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <memory>

namespace {

// The GIO and GObject functions the read needs, looked up in the loaded library.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_get_path) schemaGetPath = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_get_key) schemaGetKey = nullptr;
    decltype(&g_settings_schema_key_get_value_type) schemaKeyGetValueType = nullptr;
    decltype(&g_settings_schema_key_unref) schemaKeyUnref = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_get_boolean) settingsGetBoolean = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loads GIO once per process; null when it cannot be loaded. It stays loaded:
// GIO cannot be unloaded, and its types stay registered with GObject anyway.
const Gio* LoadGio()
{
    static const std::unique_ptr<const Gio> gio = []() -> std::unique_ptr<const Gio> {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        auto bound = std::make_unique<Gio>();
        // dlsym on GIO's handle also finds GObject's functions: GIO depends on it.
        const bool complete = Bind(library, "g_settings_schema_source_get_default", bound->schemaSourceGetDefault) &&
                              Bind(library, "g_settings_schema_source_lookup", bound->schemaSourceLookup) &&
                              Bind(library, "g_settings_schema_get_path", bound->schemaGetPath) &&
                              Bind(library, "g_settings_schema_has_key", bound->schemaHasKey) &&
                              Bind(library, "g_settings_schema_get_key", bound->schemaGetKey) &&
                              Bind(library, "g_settings_schema_key_get_value_type", bound->schemaKeyGetValueType) &&
                              Bind(library, "g_settings_schema_key_unref", bound->schemaKeyUnref) &&
                              Bind(library, "g_settings_schema_unref", bound->schemaUnref) &&
                              Bind(library, "g_settings_new_full", bound->settingsNewFull) &&
                              Bind(library, "g_settings_get_boolean", bound->settingsGetBoolean) &&
                              Bind(library, "g_object_unref", bound->objectUnref);
        return complete ? std::move(bound) : nullptr;
    }();
    return gio.get();
}

}  // namespace

std::optional<bool> AfxReadDesktopSwitch(const char* schemaId, const char* key)
{
    const Gio* gio = LoadGio();
    if (!gio)
        return std::nullopt;
    // Not owned; null when no schema is installed anywhere.
    GSettingsSchemaSource* source = gio->schemaSourceGetDefault();
    if (!source)
        return std::nullopt;
    const auto unrefSchema = [gio](GSettingsSchema* p) { gio->schemaUnref(p); };
    std::unique_ptr<GSettingsSchema, decltype(unrefSchema)> schema(gio->schemaSourceLookup(source, schemaId, TRUE),
                                                                   unrefSchema);
    // A relocatable schema has no path of its own and cannot be read here.
    if (!schema || !gio->schemaGetPath(schema.get()) || !gio->schemaHasKey(schema.get(), key))
        return std::nullopt;
    const auto unrefKey = [gio](GSettingsSchemaKey* p) { gio->schemaKeyUnref(p); };
    std::unique_ptr<GSettingsSchemaKey, decltype(unrefKey)> schemaKey(gio->schemaGetKey(schema.get(), key), unrefKey);
    if (!g_variant_type_equal(gio->schemaKeyGetValueType(schemaKey.get()), G_VARIANT_TYPE_BOOLEAN))
        return std::nullopt;

    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GSettings* settings = gio->settingsNewFull(schema.get(), nullptr, nullptr);
    const bool value = gio->settingsGetBoolean(settings, key);
    gio->objectUnref(settings);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return value;
}
