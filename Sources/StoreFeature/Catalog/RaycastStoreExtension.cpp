/*
 * Converts a catalogue entry to and from its JSON object, and hashes it. The defaulted equality
 * picks up a new field by itself, but the encoder, the decoder and the hash each list the fields
 * by hand and must be extended together.
 */
#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"

#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {

nlohmann::json encodedJson(const RaycastStoreExtension& extension) {
    nlohmann::json object = {{"slug", extension.slug},
                             {"packageName", extension.packageName},
                             {"title", extension.title},
                             {"description", extension.description},
                             {"categories", extension.categories},
                             {"keywords", extension.keywords},
                             {"commandCount", extension.commandCount}};
    store_coding::putOptional(object, "icon", extension.icon);
    store_coding::putOptional(object, "author", extension.author);
    return object;
}

// Categories and keywords are required here, though a manifest may lack them: encodedJson writes
// both even when they are empty. Only the icon and the author may be missing.
RaycastStoreExtension decodedRaycastStoreExtension(const nlohmann::json& object) {
    using namespace store_coding;
    return {.slug = requiredString(object, "slug"),
            .packageName = requiredString(object, "packageName"),
            .title = requiredString(object, "title"),
            .description = requiredString(object, "description"),
            .icon = optionalString(object, "icon"),
            .author = optionalString(object, "author"),
            .categories = requiredStrings(object, "categories"),
            .keywords = requiredStrings(object, "keywords"),
            .commandCount = decoding::int64(decoding::requiredMember(object, "commandCount"), "commandCount")};
}

} // namespace kestrovane

// Covers the same nine fields as the equality, so equal entries have equal hashes. A field that
// equality ignored must not be added here, or equal entries could land in different buckets.
std::size_t std::hash<kestrovane::RaycastStoreExtension>::operator()(
    const kestrovane::RaycastStoreExtension& value) const noexcept {
    return kestrovane::hashing::of(value.slug, value.packageName, value.title, value.description, value.icon,
                                   value.author, value.categories, value.keywords, value.commandCount);
}
