#pragma once

/// Points the start-up sequence's channel calls (statistics events, the banner request) at the
/// channel integration. Called once when the game boots.
void InstallStartupHooks();
