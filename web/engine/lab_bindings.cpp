// The page's lab bindings (embind): filled in with the lab window.
