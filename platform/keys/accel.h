// Accelerator tables: key presses to command numbers, as pure functions.
#pragma once

#include "platform/core/resourceset.h"

#include <cstdint>
#include <optional>
#include <span>

struct KeyStroke {
    std::uint16_t vk = 0;  // virtual-key code (virtualkeys.h)
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The command of the first entry whose key and modifiers match exactly.
std::optional<UINT> AfxTranslateAccelerator(std::span<const AccelResource> table, const KeyStroke& key);

// The virtual-key code of a Qt key (Qt::Key), 0 for keys no table can name.
std::uint16_t AfxVirtualKeyFromQtKey(int qtKey);
