// Test support: filled in with the engine fixture.
