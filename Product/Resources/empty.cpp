// Placeholder until the catalogue generator lands.
