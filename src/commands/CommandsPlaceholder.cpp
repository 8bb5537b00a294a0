// The request exchange and the commands live here.
