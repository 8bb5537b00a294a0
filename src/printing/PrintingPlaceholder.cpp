// Page helpers and the report printer live here.
