// The page's replay bindings (embind): filled in with the replay window.
