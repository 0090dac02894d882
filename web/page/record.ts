// The experiment log (実験記録) on the page.
