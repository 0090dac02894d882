// The engine's lab bindings as the page sees them.
