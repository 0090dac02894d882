// The engine's replay bindings as the page sees them.
