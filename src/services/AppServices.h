#pragma once

// The three app-wide services (remote configuration, reporting client, ads controller), made once per run before
// the first scene that needs them: by the app as it starts, and by the splash scene that leads into the game. A
// service that already exists is kept, so either may call it, and more than once.
class AppServices
{
public:
    static void Create();
};
