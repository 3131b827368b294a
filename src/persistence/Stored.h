#pragma once

#include "persistence/Storage.h"

/// The player's record in memory (loaded on first use): the short name the services use for it.
inline StorageData& Stored() {
    return Norvo::Storage::Storage::Data();
}
