// GIO's headers give the types; its functions come from dlsym.
#include "platform/storage/desktopsettings.h"

// The settings backend's class, which holds its read function.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace {

// The GIO and GObject functions the read needs, looked up in the loaded library.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_get_path) schemaGetPath = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_get_key) schemaGetKey = nullptr;
    decltype(&g_settings_schema_key_get_value_type) schemaKeyGetValueType = nullptr;
    decltype(&g_settings_schema_key_get_default_value) schemaKeyGetDefaultValue = nullptr;
    decltype(&g_settings_schema_key_unref) schemaKeyUnref = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_backend_get_default) backendGetDefault = nullptr;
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
        const bool complete =
            Bind(library, "g_settings_schema_source_get_default", bound->schemaSourceGetDefault) &&
            Bind(library, "g_settings_schema_source_lookup", bound->schemaSourceLookup) &&
            Bind(library, "g_settings_schema_get_path", bound->schemaGetPath) &&
            Bind(library, "g_settings_schema_has_key", bound->schemaHasKey) &&
            Bind(library, "g_settings_schema_get_key", bound->schemaGetKey) &&
            Bind(library, "g_settings_schema_key_get_value_type", bound->schemaKeyGetValueType) &&
            Bind(library, "g_settings_schema_key_get_default_value", bound->schemaKeyGetDefaultValue) &&
            Bind(library, "g_settings_schema_key_unref", bound->schemaKeyUnref) &&
            Bind(library, "g_settings_schema_unref", bound->schemaUnref) &&
            Bind(library, "g_settings_backend_get_default", bound->backendGetDefault) &&
            Bind(library, "g_object_unref", bound->objectUnref);
        return complete ? std::move(bound) : nullptr;
    }();
    return gio.get();
}

struct VariantDeleter {
    void operator()(GVariant* p) const { g_variant_unref(p); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantDeleter>;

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
    const char* path = schema ? gio->schemaGetPath(schema.get()) : nullptr;
    if (!path || !gio->schemaHasKey(schema.get(), key))
        return std::nullopt;
    const auto unrefKey = [gio](GSettingsSchemaKey* p) { gio->schemaKeyUnref(p); };
    std::unique_ptr<GSettingsSchemaKey, decltype(unrefKey)> schemaKey(gio->schemaGetKey(schema.get(), key), unrefKey);
    if (!g_variant_type_equal(gio->schemaKeyGetValueType(schemaKey.get()), G_VARIANT_TYPE_BOOLEAN))
        return std::nullopt;

    // What GSettings reads for a key, without a GSettings object: that would
    // also watch the key for changes, and dconf's watch starts a worker thread
    // and a session-bus connection that stay for the life of the process. The
    // backend's value when it holds one of the key's type (locks and system
    // databases applied by the backend), else the schema's default (the
    // desktop's own default where the schema has one).
    GSettingsBackend* backend = gio->backendGetDefault();
    const std::string keyPath = std::string(path) + key;
    VariantPtr value;
    if (GVariant* read =
            G_SETTINGS_BACKEND_GET_CLASS(backend)->read(backend, keyPath.c_str(), G_VARIANT_TYPE_BOOLEAN, FALSE))
        value.reset(g_variant_take_ref(read));
    gio->objectUnref(backend);
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN))
        value.reset(gio->schemaKeyGetDefaultValue(schemaKey.get()));
    return g_variant_get_boolean(value.get());
}
