#pragma once

// Creates the three app-wide services (the ads controller, the remote configuration reader and the reporting
// client) in the active scene; each moves to the objects kept across loads and lives until the app ends. Creating
// them again does nothing more: the first of each kind stays, a later one removes itself.
void CreateAppServices();
