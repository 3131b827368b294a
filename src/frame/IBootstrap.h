#pragma once

/// Marks the bootstrap; found through Services::Boot(), null when a level was opened on its own.
class IBootstrap {
public:
    virtual ~IBootstrap() = default;
};
