/*
 * Puts a folder-based set of services in force; destruction leaves none in force, so lifetimes
 * must not overlap.
 */
#include "lib/FolderServices.h"

#include "lib/Writers.h"

namespace datatree {

FolderServices::FolderServices(std::string root, std::uint32_t seed)
    : m_root(std::move(root)), m_random(seed) {
    UseDataKey(m_file);
    SetAppServices(this);
}

FolderServices::~FolderServices() {
    SetAppServices(nullptr);
}

}  // namespace datatree
